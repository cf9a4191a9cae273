/*
 * Plays the real game through SDL events, from the first click to the start of the next level.
 * StartLevel must come first in a test: it attaches the media, starts the session, tells the input
 * the screen's size and waits until the level can be played. After that, Click and Touch hand
 * events to the input and run a frame, and the tests step the runner until the game reaches the
 * state they wait for. Positions from the camera and the interface count y from the bottom, events
 * from the top, so they are flipped by the height on the way.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/game/game_media.h"
#include "app/game/game_session.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/level_list.h"
#include "core/rank_rule.h"
#include "core/swap_deck.h"
#include "core/ui_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/draw_list_system.h"
#include "platform/engine/input_system.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_input.h"
#include "progression/complete_popup.h"
#include "progression/level_popup.h"
#include "progression/quest_map_ui_controller.h"

namespace {

namespace fs = std::filesystem;

// The real game in an offscreen window, played with mouse and touch events as SDL delivers them.
class MousePlayTest : public ::testing::Test {
protected:
    MousePlayTest() {
        // The process id keeps test processes running side by side out of each other's folder, and
        // a leftover from an earlier run with the same id is removed before use.
        dir = fs::temp_directory_path() / ("peaks-mouse-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    ~MousePlayTest() override { fs::remove_all(dir); }

    void StartLevel(int level, int autoplay = 0) {
        GameMedia::Attach(app, world);
        session = std::make_unique<GameSession>(
            GameSession::Options{LoadLevelList(DefaultLevelListPath()), dir.string(), level, 2, autoplay});
        session->Start();
        int w = 0, h = 0;
        app.OutputSize(w, h);
        // The input needs the real output size before the first event, and the same height serves
        // later to flip y.
        input.SetScreen(app.pixelsPerPoint(), w, h);
        height = h;
        // ASSERT_TRUE returns from the function without a value, so this helper has to stay void.
        ASSERT_TRUE(runner.RunUntil([&] { return session->LevelReady(); }, 20));
    }
    // Window points (top-left origin) of a world point.
    SDL_Point PointOf(Engine::Vector3 world) const {
        // With a height of 960, a point 240 above the bottom becomes y 720 in the window.
        Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(height - s.y)};
    }
    void Click(SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
        // Handle returns true when it takes an event. Press and release both arrive before the
        // single frame below, as a quick click does.
        EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
        e.type = SDL_MOUSEBUTTONUP;
        EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
        runner.Frame();
    }
    void Touch(SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window, so x 270 becomes 0.5. The 540
        // must match the width the app is created with.
        e.tfinger.x = static_cast<float>(p.x) / 540;
        e.tfinger.y = static_cast<float>(p.y) / height;
        EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
        e.type = SDL_FINGERUP;
        EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
        runner.Frame();
    }
    // With PEAKS_SHOTS set, the frame shown now goes to that folder as `name` (for looking at).
    void Shot(const std::string& name) {
        const char* folder = std::getenv("PEAKS_SHOTS");
        if (!folder) return;
        auto& dls = Engine::DrawListSystem::Get();
        dls.Refresh();
        EXPECT_TRUE(app.SaveScreenshot(dls.current(), std::string(folder) + "/" + name)) << app.error();
    }
    Card* FittingOpenCard() const {
        const GameSceneObjects& s = session->scene();
        for (Card* c : s.cardPool->ActiveCards) {
            // The pile's card is among the active cards as well and must not be offered as a move.
            if (c == s.deck->swapCard || !c->GetCardData().isCardOpen || !c->Interectable()) continue;
            // A frozen card is passed over even when its rank fits, because the test expects the
            // touched card to end on the pile.
            if (!c->GetCardData().isFrozen && RankRule::IsMoveValid(*c, *s.deck->swapCard)) return c;
        }
        return nullptr;
    }

    fs::path dir;
    // Members are destroyed in reverse order, so the session goes before the world, and the world
    // before the app and the media it was built from. Keep this order when adding members.
    GameMedia media{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};
    PeaksSdl::SdlApp app{{540, 960, true, "test"}, media.sources()};
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    PeaksSdl::SdlInput input;
    std::unique_ptr<GameSession> session;
    int height = 960;
};

TEST_F(MousePlayTest, ClicksDrawFromTheStockAndTouchesPlayAFittingCard) {
    ASSERT_TRUE(app.ok()) << app.error();
    StartLevel(0);
    const GameSceneObjects& s = session->scene();
    Card* before = s.deck->swapCard;
    const int stock = s.deck->swapsRemaining;
    Click(PointOf(s.deck->SwapPosition()));
    // Wait for the Playing state after the click before reading the stock and the pile.
    runner.RunUntil([&] { return GameManager::GameState() == GameState::Playing; }, 5);
    EXPECT_EQ(s.deck->swapsRemaining, stock - 1);
    EXPECT_NE(s.deck->swapCard, before);

    // Draw until a board card fits, then play it with a touch.
    Card* fit = FittingOpenCard();
    // Ends at the first fitting card, after ten draws or with an empty stock; the assertion below
    // tells the last two from success.
    for (int i = 0; !fit && i < 10 && s.deck->swapsRemaining > 0; ++i) {
        Click(PointOf(s.deck->SwapPosition()));
        runner.RunUntil([&] { return GameManager::GameState() == GameState::Playing; }, 5);
        fit = FittingOpenCard();
    }
    ASSERT_NE(fit, nullptr);
    Touch(PointOf(fit->transform().position()));
    runner.Seconds(1.5f);
    // A played card becomes the new pile card, so the very same object must be found there.
    EXPECT_EQ(s.deck->swapCard, fit);
}

TEST_F(MousePlayTest, AWonLevelsContinueWalksTheMapToTheNextLevel) {
    ASSERT_TRUE(app.ok()) << app.error();
    StartLevel(0, 200);  // the game plays the first level to its end by itself
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            // The pointers are tested first because this runs on each step, possibly before the
            // popup and its button exist.
            return session->scene().boost.complete && session->scene().boost.complete->continueButton &&
                   session->scene().boost.complete->continueButton->isActiveAndEnabled() &&
                   UIManager::WasLevelCompleted;
        },
        90))
        << "the level was not won";
    runner.Seconds(3);  // the popup has slid in
    Engine::Button* next = session->scene().boost.complete->continueButton;
    Engine::Vector2 at;
    ASSERT_TRUE(Engine::InputSystem::ScreenPointOf(next->gameObject(), at));
    Click({static_cast<int>(at.x), static_cast<int>(height - at.y)});
    ASSERT_TRUE(
        runner.RunUntil([&] { return session->questMap().ui && session->questMap().ui->Animating(); }, 20));
    runner.Seconds(0.9f);
    Shot("map-walk.png");
    // The map walks to the next pin and opens its popup by itself; its play starts the level.
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            // The popup must have stopped sliding, or the button would have moved on from the
            // point taken for the click.
            const LevelPopup* p = session->questMap().levelPopup;
            return p && p->Shown() && !p->Sliding();
        },
        20))
        << "the next level's popup did not open on the map";
    // Levels count from 0 here, so 1 is the second level.
    EXPECT_EQ(session->questMap().levelPopup->LevelShown(), 1);
    Shot("map-popup.png");
    ASSERT_TRUE(
        Engine::InputSystem::ScreenPointOf(session->questMap().levelPopup->playButton->gameObject(), at));
    Click({static_cast<int>(at.x), static_cast<int>(height - at.y)});
    // The id is checked along with readiness, since the first level was ready too and readiness
    // alone would not prove the change.
    ASSERT_TRUE(runner.RunUntil([&] { return GameManager::LevelID == 1 && session->LevelReady(); }, 20));
}

TEST_F(MousePlayTest, TheWheelReachesTheInputAsNotchesUpwards) {
    ASSERT_TRUE(app.ok()) << app.error();
    StartLevel(0);
    std::vector<float> turns;
    Engine::InputSystem::Get().onWheel.Subscribe([&](float notches) { turns.push_back(notches); });
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
    e.wheel.y = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the content follows the fingers
    EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
    runner.Frame();
    // A flipped wheel counts with its sign turned, so the two events add up to 2 - 1 = 1 and reach
    // the subscriber as one call in that frame.
    EXPECT_EQ(turns, std::vector<float>{1.f});
}

TEST_F(MousePlayTest, EscapeIsTheBackKey) {
    ASSERT_TRUE(app.ok()) << app.error();
    StartLevel(0);
    int backs = 0;
    Engine::InputSystem::Get().onBack.Subscribe([&] { ++backs; });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
    // A frame after each key lets its back press arrive before the next one is sent.
    runner.Frame();
    e.key.keysym.sym = SDLK_AC_BACK;  // Android's back key
    EXPECT_TRUE(input.Handle(e, Engine::InputSystem::Get()));
    runner.Frame();
    e.key.keysym.sym = SDLK_a;
    // A key the input has no use for is reported as not handled and leaves the count at 2.
    EXPECT_FALSE(input.Handle(e, Engine::InputSystem::Get()));
    runner.Frame();
    EXPECT_EQ(backs, 2);
}

}  // namespace
