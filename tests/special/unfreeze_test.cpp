// The unfreeze booster through the real Game scene: arming, thawing, leaving it, its notice.
#include <gtest/gtest.h>

#include "core/card_spine_anim.h"
#include "core/game_board.h"
#include "core/sprite_layers.h"
#include "platform/engine/input_system.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/services/localization.h"
#include "support/boost_game.h"

using namespace Harness;

namespace {

constexpr CardStats AceOfClubs{Suit::Clubs, 1};

// Two open frozen cards and one open ordinary card, none fitting the ace; each covers one card.
LevelDefinition TwoFrozen() {
    LevelSpec l;
    l.cards = {CardSpec(1).At(-3, 3).Open().Frozen().Covers({4}).Value(Suit::Hearts, 5),
               CardSpec(2).At(0, 3).Open().Frozen().Value(Suit::Spades, 9),
               CardSpec(3).At(3, 3).Open().Value(Suit::Diamonds, 7),
               CardSpec(4).At(-3, 1).Frozen().Value(Suit::Hearts, 10)};
    l.swaps = 4;
    l.startSwapCard = AceOfClubs;
    return l;
}

bool Frozen(const Card& card) {
    return card.GetCardData().isFrozen;
}
bool Lifted(const Card& card) {
    return card.cardAnimations->cardMesh->sortingLayerID == SpriteLayers::UIOverlay;
}

struct PayCase {
    const char* name;
    std::int32_t coins, stored;
    std::int32_t coinsAfter, storedAfter;
    bool thawed;
};

class Unfreeze : public testing::TestWithParam<PayCase> {};

// Armed, the two open frozen cards rise above the veil; a tap on an ordinary card keeps it
// armed; a tap on a frozen one pays, thaws that one alone and clears the history, or, short of
// coins, opens the offer and leaves card and history as they were.
TEST_P(Unfreeze, ArmsThenThawsTheTappedFrozenCard) {
    const PayCase& c = GetParam();
    BoostGame g({TwoFrozen()});
    g.Own(c.coins, 0, 0, 0, c.stored);
    g.Start();
    g.Draw();
    const std::size_t moves = g.b().undo->Moves().size();
    ASSERT_EQ(moves, 1u);
    std::vector<std::string> raised;
    UnfreezeBooster& booster = *g.b().unfreeze;
    booster.OnBoostClicked.Subscribe([&](ItemType) { raised.push_back("clicked"); });
    booster.OnBoostUsed.Subscribe([&](Boost::BoostType, ItemType t) {
        raised.push_back(std::string("used ") + std::string(ItemTypeName(t)));
    });
    booster.OnBoostUsedOnCard.Subscribe(
        [&](Card& card) { raised.push_back("on card " + std::to_string(card.GetCardData().cardID)); });
    g.game->TakeLog();

    g.UseUnfreeze();
    EXPECT_TRUE(booster.wasClicked());
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
    EXPECT_EQ(booster.cards, (std::vector<Card*>{&g.Board(1), &g.Board(2)}));
    EXPECT_TRUE(Lifted(g.Board(1)) && Lifted(g.Board(2)));
    EXPECT_FALSE(Lifted(g.Board(3)));
    EXPECT_TRUE(booster.underlay->activeSelf());

    g.s().gameManager->CardClicked(g.Board(3));  // not frozen: still armed
    EXPECT_TRUE(booster.wasClicked());
    EXPECT_EQ(g.b().undo->Moves().size(), moves);

    g.Tap(1);
    EXPECT_FALSE(booster.wasClicked());
    EXPECT_FALSE(booster.underlay->activeSelf());
    EXPECT_TRUE(booster.cards.empty());
    EXPECT_FALSE(Lifted(g.Board(1)) || Lifted(g.Board(2)));
    EXPECT_EQ(g.Coins(), c.coinsAfter);
    EXPECT_EQ(g.Items(ItemType::Unfreeze), c.storedAfter);
    EXPECT_EQ(Frozen(g.Board(1)), !c.thawed);
    EXPECT_TRUE(Frozen(g.Board(2)));
    EXPECT_TRUE(Frozen(g.Board(4)));  // the covered one is no target
    const auto log = g.game->TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "This card is not frozen"), log.end());
    if (!c.thawed) {
        EXPECT_TRUE(g.b().shop->moreCoinsPopup && g.b().shop->moreCoinsPopup->isVisible);
        EXPECT_EQ(g.b().undo->Moves().size(), moves);
        EXPECT_EQ(raised, (std::vector<std::string>{"clicked"}));
        return;
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"clicked", "used Unfreeze", "on card 1"}));
    EXPECT_TRUE(g.b().undo->Moves().empty());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    g.game->Advance(2);
    EXPECT_FALSE(g.Board(1).cardAnimations->IsPartVisible(CardSpineAnim::Part::Ice));
    EXPECT_NE(std::find(g.game->sounds().begin(), g.game->sounds().end(), "freeze2"), g.game->sounds().end());
}

INSTANTIATE_TEST_SUITE_P(Pay, Unfreeze,
                         testing::Values(PayCase{"Stored", 0, 2, 0, 1, true},
                                         PayCase{"Coins", 100, 0, 50, 0, true},
                                         PayCase{"Short", 49, 0, 49, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The veil, the back key and the button again each leave the armed state, paying nothing.
TEST(UnfreezeArmed, TheVeilTheBackKeyAndTheButtonLeaveItWithoutPaying) {
    enum Way { Veil, Back, Button };
    for (Way way : {Veil, Back, Button}) {
        SCOPED_TRACE(way);
        BoostGame g({TwoFrozen()});
        g.Own(0, 0, 0, 0, 1);
        g.Start();
        g.UseUnfreeze();
        ASSERT_TRUE(g.b().unfreeze->wasClicked());
        if (way == Veil) g.TapWorld(g.Board(3).transform().position());  // an ordinary card, under the veil
        if (way == Back) {
            Engine::InputSystem::Get().PushBack();
            g.game->Frames(2);
        }
        if (way == Button) g.UseUnfreeze();
        EXPECT_FALSE(g.b().unfreeze->wasClicked());
        EXPECT_FALSE(g.b().unfreeze->underlay->activeSelf());
        EXPECT_EQ(GameManager::GameState(), GameState::Playing);
        EXPECT_EQ(g.Items(ItemType::Unfreeze), 1);
        EXPECT_TRUE(Frozen(g.Board(1)) && Frozen(g.Board(2)));
        EXPECT_TRUE(g.game->BoardCard(3));  // the veil took the tap, not the board
        // And the board takes taps again.
        g.UseUnfreeze();
        g.Tap(2);
        EXPECT_FALSE(Frozen(g.Board(2)));
    }
}

// Without an open frozen card the character says so; nothing is armed or paid.
TEST(UnfreezeArmed, WithNoOpenFrozenCardTheNoticeSaysSo) {
    LevelSpec l;
    l.cards = {CardSpec(1).At(-2, 3).Open().Covers({2}).Value(Suit::Hearts, 5),
               CardSpec(2).At(-2, 1).Frozen().Value(Suit::Hearts, 10)};
    l.swaps = 2;
    l.startSwapCard = AceOfClubs;
    BoostGame g({LevelDefinition(l)});
    g.Own(500, 0, 0, 0, 0);
    g.Start();
    g.UseUnfreeze();
    EXPECT_FALSE(g.b().unfreeze->wasClicked());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(g.Coins(), 500);
    EXPECT_EQ(g.b().notice->ShownText(), Orvane::Services::Localization::Get("NoFrozenCards"));
    g.game->Advance(NotificationBox::AutoHideSeconds + 1);
    EXPECT_FALSE(g.b().notice->IsShown());
}

// Outside play (a bomb going off, the lost popup) the button does nothing.
TEST(UnfreezeArmed, ArmsOnlyWhilePlaying) {
    BoostGame g({TwoFrozen()});
    g.Own(0, 0, 0, 1, 1);
    g.Start();
    g.Press(g.b().bomb->boostButton, false);
    ASSERT_EQ(GameManager::GameState(), GameState::Animating);
    g.Press(g.b().unfreeze->boostButton, false);
    EXPECT_FALSE(g.b().unfreeze->wasClicked());
    g.game->RunUntilSettled();
    g.s().gameManager->LevelLost(GameOverType::Card);  // the lost popup is up
    g.game->RunUntilSettled();
    ASSERT_NE(GameManager::GameState(), GameState::Playing);
    g.UseUnfreeze();
    EXPECT_FALSE(g.b().unfreeze->wasClicked());
    EXPECT_EQ(g.Items(ItemType::Unfreeze), 1);
}

}  // namespace
