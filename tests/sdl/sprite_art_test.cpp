// Every sprite the Game scene and its dialogs name has art: the names on every interface image
// (shown or hidden), the alternative names the components switch to, the levels' pictures; and
// drawing the level and each dialog logs no missing art.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/game/game_media.h"
#include "app/game/game_session.h"
#include "core/level_list.h"
#include "core/level_result.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/registry.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/sdl/sdl_app.h"
#include "platform/services/log.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "progression/lost_popup.h"
#include "scenes/hud_views.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "shell/art/art_library.h"
#include "shell/art/catalog.h"
#include "special/undo_controller.h"

namespace {

namespace fs = std::filesystem;

// Walks the subtree depth first and records the sprite each object's image holds at that moment.
// Nothing here asks whether an object is active, and an image with an empty name is skipped. The
// set absorbs repeats, so one set can be filled again after every dialog.
void Collect(Engine::Transform& t, std::set<std::string>& names) {
    if (const auto* image = t.gameObject().GetComponent<Engine::Image>(); image && !image->spriteName.empty())
        names.insert(image->spriteName);
    for (Engine::Transform* child : t.children()) Collect(*child, names);
}

// The names on every interface image under every canvas, hidden parts included.
void CollectInterface(std::set<std::string>& names) {
    for (Engine::Canvas* canvas : Engine::Registry<Engine::Canvas>::Current().items())
        Collect(canvas->transform(), names);
}

// Each name without a recipe is appended after a space, so an empty result means full coverage and
// a failed comparison with "" prints all the absent names at once.
std::string Missing(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        if (!Art::FindRecipe(n)) out += " " + n;
    return out;
}

TEST(SpriteArt, EverySpriteTheSceneAndItsDialogsNameIsDrawn) {
    const fs::path dir = fs::temp_directory_path() / ("peaks-art-" + std::to_string(getpid()));
    fs::remove_all(dir);
    // Declared outside the inner block so that it outlives the app and the session, and its lines
    // can still be read after both are destroyed.
    Orvane::Services::LogCapture log;
    {
        // Locals are destroyed in reverse order: the session goes first, then the runner, the
        // world and the app, and last the media whose sources the app was given.
        GameMedia media{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};
        PeaksSdl::SdlApp app{{540, 960, true, "test"}, media.sources()};
        ASSERT_TRUE(app.ok()) << app.error();
        Engine::World world;
        Engine::HeadlessRunner runner{world};
        GameMedia::Attach(app, world);
        const std::vector<LevelDefinition> levels = LoadLevelList(DefaultLevelListPath());
        GameSession session(GameSession::Options{levels, dir.string(), 16, 3, 0});
        session.Start();
        ASSERT_TRUE(runner.RunUntil([&] { return session.LevelReady(); }, 20));
        runner.Seconds(3);
        const GameSceneObjects& s = session.scene();

        // An image holds only its current sprite, so walking the scene cannot find the names a
        // component would switch to later. Those, and the level icons, are inserted by hand.
        std::set<std::string> names;
        for (const LevelDefinition& level : levels) names.insert(level.levelIcon);
        const LostPopup& lost = *s.boost.lost;
        for (const std::string& n :
             {lost.enabledContinueBGSprite, lost.disabledContinueBGSprite, lost.enabledVideoSprite,
              lost.disabledVideoSprite, lost.enabledCardSprite, lost.disabledCardSprite})
            names.insert(n);
        const UndoController& undo = *s.boost.undo;
        for (const std::string& n : {undo.activeIcon, undo.inactiveIcon, undo.activeBG, undo.inactiveBG})
            names.insert(n);
        for (const char* n : {"StarMark", "StarMark_Lit", "ComboArrow", "ComboArrow_Lit"}) names.insert(n);

        GamePopup& popups = *s.boost.gamePopup;
        const fs::path picture = dir / "frame.png";
        // The states run in this order without hiding the one before. The first adds nothing and
        // captures the plain table; the two lost states differ only in the flag, true and then
        // false.
        const std::function<void()> states[] = {
            [] {},
            [&] { popups.LevelLost(16, 23, levels[16], true, {}); },
            [&] { popups.LevelLost(16, 23, levels[16], false, {}); },
            [&] {
                popups.LevelCompleted(16, LevelResult{41, 12, 2}, 2, &levels[17]);
            },
            [&] { s.boost.shop->ShowMoreCoins({}, {}); },
        };
        for (const auto& show : states) {
            show();
            // The game must run between showing and collecting, so that the dialog's changes are
            // in the images when they are read.
            runner.Seconds(2.5f);
            CollectInterface(names);
            // Each state overwrites the same picture, which is never read back: saving it makes
            // the app draw the frame, and the captured log is checked at the end.
            ASSERT_TRUE(app.SaveScreenshot(Engine::BuildDrawList(), picture.string())) << app.error();
        }
        EXPECT_EQ(Missing(names), "");

        // The offer's "+75" reads on the panel's paper (at least 3:1).
        Engine::Text* offer = nullptr;
        // A std::function because the lambda calls itself by name. The walk does not stop at a
        // match, so the last "+75" in depth-first order wins.
        std::function<void(Engine::Transform&)> find = [&](Engine::Transform& t) {
            if (auto* text = t.gameObject().GetComponent<Engine::Text>(); text && text->text == "+75")
                offer = text;
            for (Engine::Transform* child : t.children()) find(*child);
        };
        ASSERT_NE(s.boost.shop->moreCoinsPopup, nullptr);
        find(s.boost.shop->moreCoinsPopup->transform());
        ASSERT_NE(offer, nullptr);
        const auto paper = Art::PaintSprite("PopupPanel", 400, 400, media.fonts());
        ASSERT_TRUE(paper.has_value());
        // Samples the centre of the 400 by 400 panel; the margin is added because the painted
        // image extends beyond the sprite's own area.
        const Art::Rgba p = paper->image.At(200 + paper->margin, 200 + paper->margin);
        auto lum = [](float r, float g, float b) {
            auto ch = [](float c) {
                return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
            };
            return 0.2126f * ch(r) + 0.7152f * ch(g) + 0.0722f * ch(b);
        };
        const float a = lum(p.r, p.g, p.b), b = lum(offer->color.r, offer->color.g, offer->color.b);
        // Taking max and min makes the order of the colours irrelevant. Paper of luminance 0.85
        // gives 0.90 / 3 - 0.05, so the text may be no lighter than 0.25.
        EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 3.f);
        // Guards the collection itself: a name that was never gathered could not show up as
        // missing above.
        EXPECT_TRUE(names.count("Character") && names.count("CharacterSad") && names.count("UndoGlow"));
    }
    for (const std::string& line : log.texts())
        EXPECT_EQ(line.find("No art for sprite"), std::string::npos) << line;
    fs::remove_all(dir);
}

}  // namespace
