#pragma once
#include <string>

#include "platform/sdl/sdl_app.h"
#include "shell/art/art_library.h"
#include "shell/art/fonts.h"
#include "shell/game_sounds.h"

namespace Engine {
class World;
}

// The game's fonts, drawn art and synthesised sounds, as the desktop backend takes them.
class GameMedia {
public:
    // `fontDir` holds the DejaVu faces.
    explicit GameMedia(std::string fontDir);
    GameMedia(const GameMedia&) = delete;
    GameMedia& operator=(const GameMedia&) = delete;

    bool ok() const { return fonts_.ok(); }
    std::string error() const { return "The game's fonts are missing from " + fontDir_; }
    PeaksSdl::AppSources sources() { return {art_, fonts_, sounds_}; }
    Art::Fonts& fonts() { return fonts_; }

    // Attaches the app to the world and shows the game there: its clips by name, the table under
    // everything, the skeletons' looks and the cards' shadows.
    static void Attach(PeaksSdl::SdlApp& app, Engine::World& world);

private:
    std::string fontDir_;
    Art::Fonts fonts_;
    Art::ArtLibrary art_{fonts_};
    GameSounds::ClipLibrary sounds_;
};
