// The coin door and the more-coins offer over the rewarded-video stand-in, and the ads door's
// order of events.
#include <gtest/gtest.h>

#include "shell/settings.h"
#include "support/boost_game.h"

using namespace Harness;
using Answer = GameServices::RewardedAdStandIn::Answer;

namespace {

// One open card, a start swap card and three swaps are the whole level. The tests here need a
// running game only to reach its shop and ads doors, and none of them plays the card.
LevelDefinition Small() {
    LevelSpec l;
    l.cards = {CardSpec(1).At(0, 3).Open().Value(Suit::Hearts, 5)};
    l.swaps = 3;
    l.startSwapCard = {Suit::Clubs, 1};
    return l;
}

// CanPurchase does more than answer: when it says yes it has also taken the coins and raised
// OnPurchaseMade. 40 coins against a price of 40 leave 0, while 39 are refused and stay 39 with no
// event. A price of 0 counts as a purchase too, so its event is raised and the 100 coins stay.
TEST(CoinDoor, PaysOnlyWhatTheWalletHolds) {
    struct Case {
        std::int32_t coins, price;
        bool paid;
        std::int32_t left;
    };
    for (const Case& c : {Case{40, 40, true, 0}, Case{39, 40, false, 39}, Case{100, 0, true, 100}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " for " + std::to_string(c.price));
        BoostGame g({Small()});
        g.Start();
        g.Own(c.coins);
        // Price and name are kept together, so the check covers both the amount and the "levels"
        // label handed to CanPurchase.
        std::vector<std::pair<std::int32_t, std::string>> made;
        g.b().shop->OnPurchaseMade.Subscribe(
            [&](std::int32_t p, const std::string& n) { made.emplace_back(p, n); });
        EXPECT_EQ(g.b().shop->CanPurchase(c.price, false, {}, "levels"), c.paid);
        EXPECT_EQ(g.Coins(), c.left);
        EXPECT_EQ(made.size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(made[0], std::make_pair(c.price, std::string("levels")));
        }
        EXPECT_EQ(g.b().shop->moreCoinsPopup, nullptr);  // callers open the offer themselves
    }
}

// The offer's three answers: a watched video pays and runs only the success callback once the
// offer has closed; a closed-early one and a failed one run the failure callback once and
// leave the offer open.
TEST(CoinDoor, MoreCoinsOfferAnswers) {
    struct Case {
        const char* name;
        Answer answer;
        int completes, fails;
        std::int32_t coins;
        bool open;
    };
    for (const Case& c :
         {Case{"watched", Answer::Complete, 1, 0, 75, false},
          Case{"closed early", Answer::Cancel, 0, 1, 0, true}, Case{"failed", Answer::Fail, 0, 1, 0, true}}) {
        SCOPED_TRACE(c.name);
        BoostGame g({Small()});
        g.Start();
        // The wallet starts empty, so the count read at the end is exactly what the answer paid:
        // 75 for a watched video, 0 for the other two.
        g.Own(0);
        int completes = 0, fails = 0;
        bool closedWhenCompleted = false;
        g.b().shop->ShowMoreCoins(
            [&] {
                ++completes;
                // Visibility is read inside the callback. After the one-second advance the offer
                // is closed anyway, and a check there could not tell which came first.
                closedWhenCompleted = !g.b().shop->moreCoinsPopup->isVisible;
            },
            [&] { ++fails; });
        // The open offer takes the game out of Playing. The next test checks that closing it
        // brings Playing back.
        EXPECT_EQ(GameManager::GameState(), GameState::Idle);
        g.game->Advance(0.5f);
        g.b().adStandIn->answer = c.answer;
        g.Press(g.b().shop->moreCoinsPopup->viewAdButton, false);
        EXPECT_EQ(completes + fails, 0);  // never within the press
        g.game->Advance(1);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(fails, c.fails);
        EXPECT_EQ(g.Coins(), c.coins);
        EXPECT_EQ(g.b().shop->moreCoinsPopup->isVisible, c.open);
        if (c.completes) {
            EXPECT_TRUE(closedWhenCompleted);
        }
        // The watched case has already closed its offer, so only the two answers that leave it
        // open go on to the closing step.
        if (!c.open) continue;
        g.Press(g.b().shop->moreCoinsPopup->closePopupOverlay, false);  // closing later reports nothing again
        g.game->Advance(1);
        EXPECT_EQ(fails, 1);
        EXPECT_FALSE(g.b().shop->moreCoinsPopup->isVisible);
    }
}

// Leaving through the shop button must count as a refusal: the failure callback runs once, the
// offer closes and play resumes. The success callback fails the test if it is ever run.
TEST(CoinDoor, ShopButtonWithoutShopPagesClosesTheOfferAsDeclinedOnce) {
    BoostGame g({Small()});
    g.Start();
    int fails = 0;
    g.b().shop->ShowMoreCoins([] { ADD_FAILURE() << "no coins were given"; }, [&] { ++fails; });
    g.game->Advance(0.5f);
    g.Press(g.b().shop->moreCoinsPopup->openShopButton, false);
    g.game->Advance(1);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(g.b().shop->moreCoinsPopup->isVisible);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

// The caller's callback and the shown event come in an order that depends on the answer. For a
// finished or cancelled video the shown event goes first, and for a failed one the caller hears
// the error before "shown:false".
TEST(AdsDoor, ShownEventAroundTheCallerAndMusicRestored) {
    for (Answer a : {Answer::Complete, Answer::Cancel, Answer::Fail}) {
        BoostGame g({Small()});
        g.Start();
        Settings::IsMusicOn = true;
        std::vector<std::string> order;
        g.b().ads->OnRewardedStart.Subscribe([&] { order.push_back("start"); });
        g.b().ads->OnRewardedShown.Subscribe(
            [&](bool done) { order.push_back(done ? "shown:true" : "shown:false"); });
        g.b().adStandIn->answer = a;
        g.b().ads->ShowRewarded(
            [&](bool done) { order.push_back(done ? "complete:true" : "complete:false"); },
            [&](const std::string& e) { order.push_back("error:" + e); });
        // Only the start event is raised within the call itself. The answer arrives during the
        // frames that follow.
        EXPECT_EQ(order, std::vector<std::string>{"start"});
        g.game->Frames(2);
        // Rows are picked by the numeric value of the answer, so they must stay in the enum's
        // order: Complete, Cancel, Fail.
        const std::vector<std::vector<std::string>> expected = {{"start", "shown:true", "complete:true"},
                                                                {"start", "shown:false", "complete:false"},
                                                                {"start", "error:NoAds", "shown:false"}};
        EXPECT_EQ(order, expected[static_cast<std::size_t>(a)]);
    }
}

}  // namespace
