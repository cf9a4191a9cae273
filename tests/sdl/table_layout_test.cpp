// The level's screen in every window shape, read from the draw list: nothing of the interface
// covers a card, the stock, the swap pile or the slot; the top bar's pills keep apart; every
// dialog lies inside the window; a turned screen never shrinks the cards. With PEAKS_SHOTS_DIR
// set, each case also writes its pictures there (the table, won, lost, continue used, more coins).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/game_media.h"
#include "app/game/game_session.h"
#include "core/level_list.h"
#include "core/level_result.h"
#include "platform/engine/button.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_system.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/sdl/sdl_app.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "shell/art/catalog.h"

namespace {

namespace fs = std::filesystem;

struct Window {
    int w, h;
};

std::string Name(Window win) {
    return std::to_string(win.w) + "x" + std::to_string(win.h);
}

struct Box {
    float x0, y0, x1, y1;
    std::string what;
    bool Overlaps(const Box& o, float slack = 1) const {
        return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
    }
    bool Inside(float w, float h, float slack = 1) const {
        return x0 >= -slack && y0 >= -slack && x1 <= w + slack && y1 <= h + slack;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.what << " [" << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << "]";
}

constexpr int PopupsOrder = 50;  // dialogs draw from here up

// What a frame shows, sorted for the checks, in screen pixels with the origin bottom-left.
struct Frame {
    std::vector<Box> table;  // cards, stock backs, the swap pile, the slot
    std::vector<Box> hud;    // the top bar, the combo arrows, the booster buttons and their tags
    std::vector<Box> pills;  // the level pill, the score bar, the coin pill
    std::vector<Box> dialogs;
    float cardWidth = 0;  // the widest card drawn
};

bool Visible(const Engine::Color& c) {
    return c.a > 0.02f;
}

Frame Read(const Engine::DrawList& list) {
    Frame f;
    const Engine::CameraView& cam = list.camera;
    const float ppu = list.screenHeight / (2 * cam.orthographicSize);
    const float left = cam.position.x - cam.orthographicSize * cam.aspect,
                bottom = cam.position.y - cam.orthographicSize;
    for (const Engine::SpriteDraw& s : list.sprites) {
        if (!Art::IsCardSprite(s.spriteName) || !Visible(s.color)) continue;
        const float cx = (s.position.x - left) * ppu, cy = (s.position.y - bottom) * ppu;
        const float hw = s.size.x * ppu / 2, hh = s.size.y * ppu / 2;
        f.table.push_back({cx - hw, cy - hh, cx + hw, cy + hh, s.spriteName});
        f.cardWidth = std::max(f.cardWidth, 2 * hw);
    }
    std::vector<Box> stockBadges;
    for (const Engine::UIDraw& d : list.ui) {
        const Engine::Rect& r = d.screenRect;
        const bool text = d.kind == Engine::UIDraw::Kind::Text;
        if (!Visible(d.color) || (text && d.text.empty()) || r.width <= 0 || r.height <= 0) continue;
        Box b{r.x, r.y, r.xMax(), r.yMax(), text ? "text \"" + d.text + "\"" : d.spriteName};
        if (d.canvasSortingOrder >= PopupsOrder) {
            // Confetti falls through the whole window: an effect over the dialog, not part of it.
            if (!text && d.spriteName != "Confetti") f.dialogs.push_back(b);
            if (text) f.dialogs.push_back(b);
            continue;
        }
        if (!text && (d.spriteName == "StorageSlot" || d.spriteName == "Slot")) {
            f.table.push_back(b);
            continue;
        }
        // The backdrops of the bars lie under everything; the stock's counter sits on the stock.
        if (!text && (d.spriteName == "TopBar" || d.spriteName == "BottomBar" || d.spriteName.empty()))
            continue;
        if (!text && d.spriteName == "Badge_Blue") {
            stockBadges.push_back(b);
            continue;
        }
        const bool onBadge = std::any_of(stockBadges.begin(), stockBadges.end(), [&](const Box& s) {
            return b.x0 >= s.x0 - 1 && b.x1 <= s.x1 + 1 && b.y0 >= s.y0 - 1 && b.y1 <= s.y1 + 1;
        });
        if (onBadge) continue;
        if (!text && (d.spriteName == "Pill" || d.spriteName == "ScoreBarBack")) f.pills.push_back(b);
        f.hud.push_back(b);
    }
    return f;
}

const std::vector<LevelDefinition>& Levels() {
    static const std::vector<LevelDefinition> levels = LoadLevelList(DefaultLevelListPath());
    return levels;
}

// One game in a window of its own, dealt and landed.
class Table {
public:
    Table(Window win, int level) : win_(win) {
        dir_ = fs::temp_directory_path() / ("peaks-layout-" + std::to_string(getpid()) + "-" + Name(win));
        fs::remove_all(dir_);
        app_ = std::make_unique<PeaksSdl::SdlApp>(PeaksSdl::AppOptions{win.w, win.h, true, "test"},
                                                  media_.sources());
        if (!app_->ok()) return;
        GameMedia::Attach(*app_, world_);
        session_ = std::make_unique<GameSession>(GameSession::Options{Levels(), dir_.string(), level, 7, 0});
        session_->Start();
        ready_ = runner_.RunUntil([&] { return session_->LevelReady(); }, 20);
        runner_.Seconds(3);  // the deal has landed
    }
    ~Table() {
        session_.reset();
        fs::remove_all(dir_);
    }
    bool ok() const { return app_->ok() && ready_; }
    std::string error() const { return app_->ok() ? "the level did not start" : app_->error(); }
    const GameSceneObjects& scene() const { return session_->scene(); }
    void Run(float seconds) { runner_.Seconds(seconds); }
    Frame Now() const { return Read(Engine::BuildDrawList()); }
    // A picture of the window into PEAKS_SHOTS_DIR, when it is set.
    void Shot(const std::string& what) {
        const char* dir = std::getenv("PEAKS_SHOTS_DIR");
        if (!dir || !*dir) return;
        fs::create_directories(dir);
        app_->SaveScreenshot(Engine::BuildDrawList(),
                             (fs::path(dir) / (Name(win_) + "_" + what + ".png")).string());
    }

private:
    Window win_;
    fs::path dir_;
    GameMedia media_{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};
    std::unique_ptr<PeaksSdl::SdlApp> app_;
    Engine::World world_;
    Engine::HeadlessRunner runner_{world_};
    std::unique_ptr<GameSession> session_;
    bool ready_ = false;
};

std::string Overlaps(const std::vector<Box>& a, const std::vector<Box>& b) {
    std::ostringstream out;
    for (const Box& x : a)
        for (const Box& y : b)
            if (&x != &y && x.Overlaps(y)) out << "  " << x << " covers " << y << "\n";
    return out.str();
}

std::string Outside(const std::vector<Box>& boxes, Window win) {
    std::ostringstream out;
    for (const Box& b : boxes)
        if (!b.Inside(static_cast<float>(win.w), static_cast<float>(win.h))) out << "  " << b << "\n";
    return out.str();
}

// The first level (10 cards, no slot), the 28-card three peaks and a 40-card level with the slot.
const int kLevels[] = {0, 16, 41};

class TableLayoutTest : public ::testing::TestWithParam<Window> {};

TEST_P(TableLayoutTest, NothingCoversTheTableAndEveryDialogFitsTheWindow) {
    const Window win = GetParam();
    for (const int level : kLevels) {
        SCOPED_TRACE("level index " + std::to_string(level) + " in " + Name(win));
        Table t(win, level);
        ASSERT_TRUE(t.ok()) << t.error();
        const Frame f = t.Now();
        ASSERT_FALSE(f.table.empty());
        ASSERT_FALSE(f.hud.empty());
        EXPECT_EQ(Overlaps(f.hud, f.table), "");
        EXPECT_EQ(Overlaps(f.pills, f.pills), "");
        EXPECT_EQ(Outside(f.table, win), "");
        EXPECT_EQ(Outside(f.hud, win), "");
        if (level == 16) t.Shot("table");

        const GameSceneObjects& s = t.scene();
        GamePopup& popups = *s.boost.gamePopup;
        const auto& levels = Levels();
        struct Dialog {
            const char* what;
            std::function<void()> show, hide;
        };
        const Dialog dialogs[] = {
            {"lost", [&] { popups.LevelLost(level, 23, levels[level], true, {}); },
             [&] { popups.HideLevelLost({}); }},
            {"continue_used", [&] { popups.LevelLost(level, 23, levels[level], false, {}); },
             [&] { popups.HideLevelLost({}); }},
            {"won",
             [&] {
                 popups.LevelCompleted(
                     level, LevelResult{41, 12, 3}, 3,
                     level + 1 < static_cast<int>(levels.size()) ? &levels[level + 1] : nullptr);
             },
             [&] { s.boost.complete->Hide(); }},
            {"more_coins", [&] { s.boost.shop->ShowMoreCoins({}, {}); },
             [&] {
                 if (auto* more = s.boost.shop->moreCoinsPopup)
                     Engine::InputSystem::Get().TapObject(more->closePopupOverlay->gameObject());
             }},
        };
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(d.what);
            d.show();
            t.Run(2.5f);
            const Frame shown = t.Now();
            EXPECT_FALSE(shown.dialogs.empty());
            EXPECT_EQ(Outside(shown.dialogs, win), "");
            if (level == 16) t.Shot(d.what);
            d.hide();
            t.Run(1.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TableLayoutTest,
                         ::testing::Values(Window{320, 480}, Window{540, 960}, Window{768, 1024},
                                           Window{1080, 2340}, Window{300, 900}, Window{960, 540},
                                           Window{1024, 768}, Window{1280, 720}, Window{1920, 1080},
                                           Window{2560, 1440}),
                         [](const auto& info) { return Name(info.param); });

// A screen turned to landscape shows the cards at least as large as the same screen upright.
TEST(TableLayout, LandscapeCardsAreNeverSmallerThanPortrait) {
    for (const Window land :
         {Window{960, 540}, Window{1024, 768}, Window{1280, 720}, Window{1920, 1080}, Window{2560, 1440}}) {
        for (const int level : kLevels) {
            SCOPED_TRACE("level index " + std::to_string(level) + " in " + Name(land));
            float width[2] = {};
            for (const bool turned : {false, true}) {
                Table t(turned ? land : Window{land.h, land.w}, level);
                ASSERT_TRUE(t.ok()) << t.error();
                width[turned] = t.Now().cardWidth;
            }
            ::testing::Test::RecordProperty("card_px_L" + std::to_string(level) + "_" + Name(land),
                                            std::to_string(width[0]) + " / " + std::to_string(width[1]));
            EXPECT_GT(width[0], 0.f);
            EXPECT_GE(width[1], width[0] - 0.5f)
                << "portrait " << width[0] << " px, landscape " << width[1] << " px";
        }
    }
}

}  // namespace
