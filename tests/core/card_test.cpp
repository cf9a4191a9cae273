/*
 * Exercises cards inside a small scene: how they open when their covers are played, which taps get
 * through to the board, which face they show, and how the pool rebuilds them from saved records.
 * The tests set up a CardsScene, change a card's CardData directly, and then compare what the
 * board, deck, pool and animations report. Opening, value and face are tied together: an open card
 * must have a value, and its face follows from that value and the ice. Reveal animations need
 * simulated time to pass before their result can be checked.
 */
#include <gtest/gtest.h>

#include "cards_scene.h"
#include "core/board_ports.h"
#include "core/rank_rule.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/tap_target.h"

namespace {

using cards_test::CardsScene;

std::string Face(const Card& card) {
    return card.cardAnimations->cardMesh->spriteName;
}

// Returns an empty string while track 0 has no entry, so a test can tell ice that has not started
// from ice that is revealing.
std::string IceAnimation(const Card& card) {
    auto entry = card.cardAnimations->iceAnim->animationState().GetCurrent(0);
    return entry.IsValid() ? entry.AnimationName() : "";
}

TEST(CardTest, AStillCoveredCardStaysClosedAndBlankUntilItsLastCoverIsPlayed) {
    CardsScene s;
    s.gm->SetDifficulty(0);
    Card& left = s.Place(10, true, CardStats{Suit::Hearts, 7});
    Card& right = s.Place(11, true, CardStats{Suit::Hearts, 9});
    Card& shared = s.Place(0, false);                               // under both
    Card& fixed = s.Place(1, false, CardStats{Suit::Diamonds, 4});  // under the right one, valued
    Card& frozen = s.Place(2, false);                               // under the right one, iced
    frozen.GetCardData().isFrozen = true;
    CardsScene::Cover(left, shared);
    CardsScene::Cover(right, shared);
    CardsScene::Cover(right, fixed);
    CardsScene::Cover(right, frozen);

    // Takes left out of the shared card's covers; right still lies on it, so it must neither open
    // nor receive a value yet.
    left.OpenClosedCards();
    EXPECT_EQ(shared.topCards, (std::vector<Card*>{&right}));
    EXPECT_FALSE(shared.GetCardData().isCardOpen);
    EXPECT_FALSE(shared.GetCardData().isCardActive);
    EXPECT_EQ(left.bottomCards, (std::vector<Card*>{&shared}));  // kept for undo

    right.OpenClosedCards();
    for (Card* c : {&shared, &fixed, &frozen}) {
        EXPECT_TRUE(c->topCards.empty());
        EXPECT_TRUE(c->GetCardData().isCardOpen);
        EXPECT_TRUE(c->GetCardData().isCardActive);
    }
    // A value set before opening survives it; only the blank cards are given one at that moment.
    EXPECT_EQ(fixed.GetCardData().cardStats, (CardStats{Suit::Diamonds, 4}));
    EXPECT_EQ(Face(fixed), "4_Diamonds");
    // The shared card's value is drawn from the pool, so the expected face is worked out from
    // whatever it received.
    EXPECT_EQ(Face(shared), s.skins->SkinName(shared.GetCardData().cardStats));
    EXPECT_EQ(Face(frozen), s.skins->SkinName(frozen.GetCardData().cardStats) + "_Frozen");

    // The ice settles on a frozen card once its reveal has played.
    EXPECT_EQ(IceAnimation(frozen), "");
    s.run.Seconds(0.55f);
    EXPECT_EQ(IceAnimation(frozen), "Reveal");
    EXPECT_TRUE(frozen.cardAnimations->IsPartVisible(CardSpineAnim::Part::Ice));
}

// Records the clips in place of playing them. Each name is copied into a string because the view
// passed in need not outlive the call.
struct RecordedSounds : ISoundEffects {
    std::vector<std::string> clips;
    void PlaySFX(std::string_view clip) override { clips.emplace_back(clip); }
};

TEST(CardTest, TapReachesTheBoardOnlyForAnOpenFreeCard) {
    const struct {
        const char* name;
        void (*setUp)(CardData&);
        bool reaches;
    } cases[] = {
        {"open", [](CardData&) {}, true},
        {"closed", [](CardData& d) { d.isCardOpen = false; }, false},
        {"in storage", [](CardData& d) { d.isInStorage = true; }, false},
        {"web-caught", [](CardData& d) { d.isLocked = true; }, false},
        {"padlocked", [](CardData& d) { d.lockStatus = CardLockStatus::Lock; }, false},
        {"carries a key", [](CardData& d) { d.lockStatus = CardLockStatus::Key; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardsScene s;
        RecordedSounds sounds;
        BoardPorts::sound = &sounds;
        // The six placed next fits this five, so a refused tap can only be due to the state that
        // setUp gives the card, not to its rank.
        s.Deal({Suit::Spades, 5}, 3);
        Card& card = s.Place(0, true, CardStats{Suit::Hearts, 6});
        c.setUp(card.GetCardData());
        int clicked = 0;
        s.board->OnCorrectCardClicked.Subscribe([&](Card&) { ++clicked; });
        // Right and wrong clicks share one counter, so zero means the board did not react in
        // either way.
        s.board->OnWrongCardClicked.Subscribe([&](Card&) { ++clicked; });
        s.log.Clear();

        // Goes through the card's own tap target instead of calling the board, so that the card's
        // checks are part of the test.
        card.gameObject().GetComponent<Engine::TapTarget>()->ReceiveTap();
        EXPECT_EQ(clicked, c.reaches ? 1 : 0);
        EXPECT_EQ(s.deck->swapCard == &card, c.reaches);
        if (!c.reaches) {
            EXPECT_TRUE(sounds.clips.empty());
            EXPECT_TRUE(s.log.lines().empty());
        }
        // The port is a global pointer to a local object, so it must be cleared before sounds goes
        // out of scope at the end of this pass.
        BoardPorts::sound = nullptr;
    }
}

}  // namespace

namespace {

// The first argument is the card played, the second the one to match. A joker to match counts as
// number 1 here, so a two fits it and a queen does not. A tap on the board is more lenient: there
// a five plays onto a joker swap card.
TEST(CardTest, JokerFitsAnythingWhenPlayedButCountsAsAnAceToMatch) {
    CardsScene s;
    Card& joker = s.Place(0, true, CardStats{Suit::Joker, 1});
    Card& queen = s.Place(1, true, CardStats{Suit::Hearts, 12});
    Card& two = s.Place(2, true, CardStats{Suit::Clubs, 2});
    EXPECT_TRUE(RankRule::IsMoveValid(joker, queen));
    EXPECT_FALSE(RankRule::IsMoveValid(queen, joker));
    EXPECT_TRUE(RankRule::IsMoveValid(two, joker));
    EXPECT_TRUE(GameBoard::IsMoveValid(12, 13));
}

TEST(CardSkinSetterTest, FacesFollowSuitNumberAndIce) {
    CardsScene s;
    const struct {
        CardStats value;
        bool frozen, ignoreFreeze;
        const char* face;
    } cases[] = {
        {{Suit::Clubs, 1}, false, false, "A_Cross"},
        {{Suit::Hearts, 10}, false, false, "10_Hearts"},
        {{Suit::Diamonds, 11}, false, false, "J_Diamonds"},
        {{Suit::Spades, 13}, false, false, "K_Spades"},
        {{Suit::Spades, 12}, true, false, "Q_Spades_Frozen"},
        {{Suit::Spades, 12}, true, true, "Q_Spades"},
        {{Suit::Joker, 1}, true, false, "Joker"},
    };
    // One card serves all the cases, so its value and ice must be set anew in each pass or they
    // would carry over from the one before.
    Card& card = s.Place(0, true);
    for (const auto& c : cases) {
        card.ActivateCard(c.value);
        card.GetCardData().isFrozen = c.frozen;
        s.skins->SetCardSkin(card, c.ignoreFreeze);
        EXPECT_EQ(Face(card), c.face);
        // The flat sprite and the skeleton's skin are set separately and must agree, or the face
        // would change when one takes over from the other.
        EXPECT_EQ(card.cardAnimations->cardAnim->skeleton().skinName(), c.face);
    }
    // The last case left the card frozen, which is why the default face comes out iced first and
    // plain once the flag is cleared.
    s.skins->SetDefaultSkin(card);
    EXPECT_EQ(Face(card), "6_Cross_Frozen");
    card.GetCardData().isFrozen = false;
    s.skins->SetDefaultSkin(card);
    EXPECT_EQ(Face(card), "6_Cross");
}

TEST(CardPoolRestoreTest, ASnapshotRebuildsBoardAndPlayedCardsWithTheirExactValues) {
    CardsScene s;
    s.gm->SetDifficulty(0);
    // Position and rotation are derived from the id so that a misplaced card shows up: id 3 gives
    // x 3 and rotation 15. Without a value the record stays inactive, which is how a blank is
    // stored.
    auto record = [](int id, bool open, std::optional<CardStats> value, bool frozen = false) {
        CardData d;
        d.cardID = id;
        d.isCardOpen = open;
        d.position = {1.0f * id, 2, 0};
        d.rotation = 5.f * id;
        d.isFrozen = frozen;
        if (value) {
            d.isCardActive = true;
            d.cardStats = *value;
        }
        return d;
    };
    const std::vector<CardData> active = {
        record(0, false, std::nullopt),  // covered blank: stays blank, face down
        record(1, true, CardStats{Suit::Hearts, 4}, true),
        record(2, false, CardStats{Suit::Joker, 1}),  // a covered joker shows its face
        record(3, true, std::nullopt),                // an open blank gets its value now
    };
    const std::vector<CardData> played = {record(7, true, CardStats{Suit::Clubs, 9})};
    s.pool->LoadCardPoolState(active, played);

    // The active cards keep the order of their records, so the indexes below match the ids 0 to 3.
    ASSERT_EQ(s.pool->ActiveCards.size(), 4u);
    const auto& cards = s.pool->ActiveCards;
    EXPECT_FALSE(cards[0]->GetCardData().isCardActive);
    EXPECT_EQ(Face(*cards[0]), "6_Cross");
    EXPECT_EQ(cards[1]->GetCardData().cardStats, (CardStats{Suit::Hearts, 4}));
    EXPECT_EQ(Face(*cards[1]), "4_Hearts_Frozen");
    EXPECT_TRUE(cards[1]->cardAnimations->IsPartVisible(CardSpineAnim::Part::Ice));
    EXPECT_EQ(Face(*cards[2]), "Joker");
    EXPECT_TRUE(cards[3]->GetCardData().isCardActive);
    EXPECT_EQ(cards[3]->transform().localPosition, (Engine::Vector3{3, 2, 0}));
    EXPECT_FLOAT_EQ(cards[3]->transform().localRotation, 15.f);
    ASSERT_EQ(s.pool->DespawnedCards.size(), 1u);
    EXPECT_EQ(s.pool->DespawnedCards[0]->GetCardData().cardStats, (CardStats{Suit::Clubs, 9}));
    EXPECT_FALSE(s.pool->DespawnedCards[0]->gameObject().activeSelf());
    // Restoring must take the four of hearts and nine of clubs out of the supply, or they would
    // exist twice. The joker is not among the 52 values.
    EXPECT_EQ(s.ValuesEverywhere(), cards_test::SortedValues(cards_test::AllValues()));

    // Undo brings a played card back onto the board, open, at its record's place.
    Card& back = *s.pool->DespawnedCards[0];
    // Moves the card from the played list to the end of the active one. The reference stays valid
    // because it refers to the card itself, not to its slot in the emptied list.
    s.pool->RestoreCard(back, true);
    EXPECT_TRUE(s.pool->DespawnedCards.empty());
    EXPECT_EQ(s.pool->ActiveCards.back(), &back);
    EXPECT_TRUE(back.gameObject().activeSelf());
    EXPECT_EQ(back.transform().localPosition, (Engine::Vector3{7, 2, 0}));
}

}  // namespace
