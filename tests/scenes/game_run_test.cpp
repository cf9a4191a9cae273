// Every run builds the Game scene the way the game does: the level driver's continue reaches the
// ads door (which mutes the music and raises its events) in a headless run too, and recording
// doubles asked for replace the real dialogs instead of sitting beside them.
#include <gtest/gtest.h>

#include <vector>

#include "core/level_definition.h"
#include "platform/engine/text.h"
#include "platform/services/localization.h"
#include "progression/alert_popup.h"
#include "progression/game_popup.h"
#include "progression/lost_popup.h"
#include "services/ads_controller.h"
#include "services/rewarded_ad_stand_in.h"
#include "support/boost_game.h"
#include "support/game_harness.h"
#include "support/level_flow_doubles.h"

namespace {

using Harness::CardSpec;

// Lost at the first play: after the eight only a padlocked card is left and the stock is empty.
LevelDefinition LossLevel() {
    Harness::LevelSpec l;
    l.cards = {CardSpec(0).Open().Value(Suit::Clubs, 8),
               CardSpec(1).Open().Value(Suit::Diamonds, 2).Padlock()};
    l.swaps = 1;
    l.startSwapCard = {Suit::Hearts, 7};
    return l;
}

TEST(GameRun, TheContinueGoesThroughTheAdsDoor) {
    Harness::BoostGame g({LossLevel()});
    g.Start(0);
    int started = 0;
    std::vector<bool> shown;
    g.b().ads->OnRewardedStart.Subscribe([&] { ++started; });
    g.b().ads->OnRewardedShown.Subscribe([&](bool completed) { shown.push_back(completed); });
    g.Tap(0);
    ASSERT_EQ(g.game->result(), "lost:Card");
    g.game->RunUntil(
        [&] { return g.b().gamePopup->Shown() == GamePopup::Source::Lost && !g.b().lost->Sliding(); }, 10);
    ASSERT_TRUE(g.Press(g.b().lost->continueButton));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_EQ(g.b().adStandIn->requests, 1);
    EXPECT_GT(g.Stock(), 0);
}

TEST(GameRun, DialogDoublesReplaceTheRealDialogs) {
    Harness::RecordingDialogs dialogs;
    HeadlessGame::Options o;
    o.levels = {LossLevel()};
    o.playerRecord = true;
    dialogs.Install(o);
    HeadlessGame game(std::move(o));
    game.StartLevel(0);
    game.RunUntilSettled();
    game.TapCard(*game.BoardCard(0));
    game.RunUntil([&] { return dialogs.popups->shown() == Harness::StandInLevelPopups::Shown::Lost; }, 10);
    EXPECT_EQ(dialogs.popups->shown(), Harness::StandInLevelPopups::Shown::Lost);
    game.Advance(3);
    EXPECT_EQ(game.scene().boost.gamePopup->Shown(), GamePopup::Source::None);
}

TEST(GameRun, DialogsShowTheTextsOfTheirTerms) {
    Orvane::Services::Localization::Clear();
    Harness::BoostGame g({LossLevel()});
    g.Start(0);
    AlertPopup& alert = *g.b().alert;
    ASSERT_NE(alert.messageText, nullptr);
    alert.Show("Alert/AdCancel");
    EXPECT_EQ(alert.messageText->text, "Watch the whole video to get your reward.");
}

}  // namespace
