/*
 * Deals shipped levels in a 540 by 960 SDL app and measures where the board stands on screen. One
 * test projects the board's cards to pixels and compares their outer box with the band left free
 * for them. The other plays a level, tears its world down, builds it again from the same save
 * directory and compares two snapshots. In both, the media is attached to the world before the
 * session starts, and nothing is measured until the level is ready and the deal has had time to
 * land.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/game/game_media.h"
#include "app/game/game_session.h"
#include "core/card.h"
#include "core/card_object.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/level_list.h"
#include "core/swap_deck.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_system.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/sdl/sdl_app.h"
#include "scenes/hud_views.h"
#include "shell/viewport_handler.h"

namespace {

namespace fs = std::filesystem;

// One level to measure; `what` only labels the failure output.
struct BandCase {
    int level;  // index in the shipped list
    const char* what;
};

// The order of the members matters: the app is built from the media's sources and the runner holds
// on to the world, so media and world come first and are destroyed last.
class BoardBandTest : public ::testing::TestWithParam<BandCase> {
protected:
    BoardBandTest() {
        // The process id keeps test processes running side by side out of each other's saves. The
        // directory is also wiped first, since an id can come round again.
        dir = fs::temp_directory_path() / ("peaks-band-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    ~BoardBandTest() override { fs::remove_all(dir); }

    fs::path dir;
    GameMedia media{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};
    PeaksSdl::SdlApp app{{540, 960, true, "test"}, media.sources()};
    Engine::World world;
    Engine::HeadlessRunner runner{world};
};

// In portrait the dealt board stands centred in the band between the top bar and the stock row,
// and is zoomed until it fills that band's width or height (or reaches the zoom limit).
TEST_P(BoardBandTest, BoardIsCentredInTheBandAndFillsIt) {
    ASSERT_TRUE(app.ok()) << app.error();
    GameMedia::Attach(app, world);
    GameSession session(
        GameSession::Options{LoadLevelList(DefaultLevelListPath()), dir.string(), GetParam().level, 2, 0});
    session.Start();
    ASSERT_TRUE(runner.RunUntil([&] { return session.LevelReady(); }, 20));
    runner.Seconds(3);  // the deal has landed

    const GameSceneObjects& s = session.scene();
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* band = s.gameBoard->gameObject().GetComponent<BoardBandLayout>();
    ASSERT_NE(band, nullptr);

    // Screen pixels, y up.
    const float cardH =
        camera->WorldToScreenPoint({0, CardWorldSize.y, 0}).y - camera->WorldToScreenPoint({}).y;
    // Card sizes are measured as the distance between two projected points, so they follow the
    // zoom the camera has chosen.
    const float cardW =
        camera->WorldToScreenPoint({CardWorldSize.x, 0, 0}).x - camera->WorldToScreenPoint({}).x;
    // The limits start inside out. With no board card x0 stays above x1, which the assertion after
    // the loop catches.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Card* c : s.cardPool->ActiveCards) {
        // The swap card is active too but lies in the stock's row, so counting it would stretch
        // the box below the band.
        if (c == s.deck->swapCard) continue;
        const Engine::Vector3 p = camera->WorldToScreenPoint(c->transform().position());
        x0 = std::min(x0, p.x - cardW / 2);
        x1 = std::max(x1, p.x + cardW / 2);
        y0 = std::min(y0, p.y - cardH / 2);
        y1 = std::max(y1, p.y + cardH / 2);
    }
    ASSERT_LT(x0, x1) << "no board cards";
    const float bandTop = 960 - TableLayout::TopBarHeight;  // the top bar canvas is at scale 1 here
    // The band starts above the stock: its centre, plus half a card, plus the layout's gap.
    const float bandBottom =
        camera->WorldToScreenPoint(s.deck->transform().position()).y + cardH / 2 + TableLayout::AboveRow;
    SCOPED_TRACE(GetParam().what);
    // Equal gaps above and below mean centred, give or take 6 pixels.
    EXPECT_NEAR(bandTop - y1, y0 - bandBottom, 6.f)
        << "board " << y0 << ".." << y1 << " in band " << bandBottom << ".." << bandTop;
    EXPECT_NEAR(540 - x1, x0, 6.f);
    // A board too large for the band could still be centred, sticking out equally on both sides,
    // so the edges are checked separately.
    EXPECT_GE(x0, 0.f);
    EXPECT_LE(y1, bandTop + 1);
    EXPECT_GE(y0, bandBottom - 1);
    // Filling means at least 486 of the 540 pixels across, or 85% of the band's height. A small
    // board may do neither, and then its cards must be at least 60 pixels wide.
    const bool fills = (x1 - x0) >= 0.9f * 540 || (y1 - y0) >= 0.85f * (bandTop - bandBottom);
    EXPECT_TRUE(fills || cardW >= 60.f) << "band " << bandBottom << ".." << bandTop << " board " << x1 - x0
                                        << " x " << y1 - y0 << ", cards " << cardW << " px";
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardBandTest,
                         ::testing::Values(BandCase{0, "first level, 10 cards"},
                                           BandCase{16, "28-card three peaks"},
                                           BandCase{41, "40-card level"}));

}  // namespace

namespace {

// Holds plain copies of the values, so a snapshot outlives the world it was taken from.
struct Look {
    float cameraSize = 0;
    Engine::Vector3 board, stock, swap;
};

// With no swap card the position falls back to the origin. The main camera must exist.
Look LookOf(const GameSceneObjects& s) {
    return {Engine::Camera::main()->orthographicSize, s.gameBoard->transform().position(),
            s.deck->transform().position(),
            s.deck->swapCard ? s.deck->swapCard->transform().position() : Engine::Vector3{}};
}

void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// A level left and resumed stands exactly as it was left: the same camera fit, the board, the
// stock and the swap pile in the same places.
TEST(BoardBandResume, ResumedLevelLooksAsItWasLeft) {
    const fs::path dir = fs::temp_directory_path() / ("peaks-resume-" + std::to_string(getpid()));
    fs::remove_all(dir);
    GameMedia media{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};
    PeaksSdl::SdlApp app{{540, 960, true, "test"}, media.sources()};
    ASSERT_TRUE(app.ok()) << app.error();
    const auto levels = LoadLevelList(DefaultLevelListPath());
    Look left;
    // World, runner and session live for one pass only; just the save directory and `left` carry
    // over. The first pass must find no save and the second must resume.
    for (const bool resume : {false, true}) {
        Engine::World world;
        Engine::HeadlessRunner runner{world};
        GameMedia::Attach(app, world);
        GameSession session(GameSession::Options{levels, dir.string(), 16, 5, 0});
        session.Start();
        ASSERT_TRUE(runner.RunUntil([&] { return session.LevelReady(); }, 20));
        runner.Seconds(3);
        ASSERT_EQ(session.resumes(), resume);
        const GameSceneObjects& s = session.scene();
        if (!resume) {
            Engine::InputSystem::Get().TapObject(s.deck->gameObject());  // a draw: the level is saved in play
            runner.Seconds(2);
            left = LookOf(s);
            continue;
        }
        const Look back = LookOf(s);
        EXPECT_NEAR(back.cameraSize, left.cameraSize, 1e-3f);
        ExpectNear(back.board, left.board, "board");
        ExpectNear(back.stock, left.stock, "stock");
        ExpectNear(back.swap, left.swap, "swap pile");
        // Matching the old position is not enough: the pile must also stand level with the stock.
        EXPECT_NEAR(back.swap.y, back.stock.y, 1e-3f)
            << "stock " << back.stock.y << " left " << left.stock.y << " swap " << left.swap.y;
    }
    fs::remove_all(dir);
}

}  // namespace
