// peaks: the game in a window.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/game/game_media.h"
#include "app/game/game_session.h"
#include "app/game/options.h"
#include "core/level_list.h"
#include "platform/engine/world.h"
#include "platform/sdl/game_loop.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_app.h"
#include "shell/art/art_sheet.h"
#include "shell/art/fonts.h"

namespace {

const std::string kAssets = PEAKS_ASSETS_DIR;

bool WriteArtSheet(Art::Fonts& fonts, const std::string& path) {
    const Art::Image sheet = Art::PaintArtSheet(fonts, 96);
    return PeaksSdl::WritePng(path, {sheet.width(), sheet.height(), 0, sheet.StraightRgba()});
}

// Returns the process's exit code. The inner block destroys the fonts before `SDL_Quit` runs.
int WriteSheet(const std::string& path) {
    if (SDL_Init(0) != 0) return 1;
    int code = 0;
    {
        Art::Fonts fonts(kAssets + "/fonts");
        if (!fonts.ok() || !WriteArtSheet(fonts, path)) {
            std::cerr << "peaks: could not write " << path << "\n";
            code = 1;
        }
    }
    SDL_Quit();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so that the loop's launch time includes parsing and loading.
    const auto launch = std::chrono::steady_clock::now();
    ParsedOptions parsed = ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Exit code 2 stands for a command line that can't be met, 1 for a failure while setting up or
    // running.
    if (!parsed.error.empty()) {
        std::cerr << "peaks: " << parsed.error << "\n\n" << GameUsage();
        return 2;
    }
    const GameOptions& opts = parsed.options;
    if (opts.help) {
        std::cout << GameUsage();
        return 0;
    }
    // Leaves before the level pack and the window are touched, so the sheet can be written without
    // either.
    if (!opts.artSheet.empty()) return WriteSheet(opts.artSheet);
    // The driver has to be chosen before `SdlApp` is built. The final 0 keeps a value already set
    // in the environment.
    const bool offscreen = !opts.screenshot.empty();
    // A screenshot needs no screen: unless told otherwise, draw without one.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    LevelPack pack;
    try {
        pack = LoadLevelPack(DefaultLevelListPath());
    } catch (const std::exception& e) {
        std::cerr << "peaks: " << e.what() << "\n";
        return 1;
    }
    const std::vector<LevelDefinition>& levels = pack.levels;
    // `opts.level` counts from 0 and the message from 1: with 10 levels, `--level 11` arrives as
    // index 10 and is refused as level 11. An empty pack is refused even when no level was asked
    // for.
    if (levels.empty() || (opts.level && *opts.level >= static_cast<int>(levels.size()))) {
        std::cerr << "peaks: there is no level " << opts.level.value_or(0) + 1 << " (the game has "
                  << levels.size() << ")\n";
        return 2;
    }

    // Declared before the app, which takes its sources from it, and so destroyed after it.
    GameMedia media(kAssets + "/fonts");
    if (!media.ok()) {
        std::cerr << "peaks: " << media.error() << "\n";
        return 1;
    }
    PeaksSdl::SdlApp app({opts.width, opts.height, offscreen, "Peaks"}, media.sources());
    if (!app.ok()) {
        std::cerr << "peaks: " << app.error() << "\n";
        return 1;
    }
    // The block makes the loop, the session and the world go, in that order, while the app they
    // were attached to still exists.
    int code = 0;
    {
        Engine::World world;
        GameMedia::Attach(app, world);
        GameSession session({levels, opts.dataDir, opts.level, opts.seed, opts.autoplay,
                             pack.spiderData.value_or(SpiderData{}), pack.goalData, opts.guest});
        // Only a warning: the game still starts and can be played.
        if (!session.preferencesOk()) std::cerr << "peaks: the player's progress cannot be stored this run\n";
        session.Start();
        PeaksSdl::GameLoop loop(app, world);
        loop.launch = launch;
        loop.quitAfterSeconds = opts.quitAfter;
        // The reference is good for the loop's whole life because the session is declared before
        // it.
        loop.levelReady = [&session] { return session.LevelReady(); };
        if (offscreen)
            code = loop.Screenshot(opts.after, opts.screenshot, opts.drawList) ? 0 : 1;
        else
            code = loop.Run();
    }
    return code;
}
