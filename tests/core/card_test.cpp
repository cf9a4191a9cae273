#include <gtest/gtest.h>

#include "cards_scene.h"
#include "core/board_ports.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/tap_target.h"

namespace {

using cards_test::CardsScene;

std::string Face(const Card& card) { return card.cardAnimations->cardMesh->spriteName; }

std::string IceAnimation(const Card& card) {
    auto entry = card.cardAnimations->iceAnim->animationState().GetCurrent(0);
    return entry.IsValid() ? entry.AnimationName() : "";
}

TEST(CardTest, AStillCoveredCardStaysClosedAndBlankUntilItsLastCoverIsPlayed) {
    CardsScene s;
    s.gm->SetDifficulty(0);
    Card& left = s.Place(10, true, CardStats{Suit::Hearts, 7});
    Card& right = s.Place(11, true, CardStats{Suit::Hearts, 9});
    Card& shared = s.Place(0, false);                                   // under both
    Card& fixed = s.Place(1, false, CardStats{Suit::Diamonds, 4});     // under the right one, valued
    Card& frozen = s.Place(2, false);                                   // under the right one, iced
    frozen.GetCardData().isFrozen = true;
    CardsScene::Cover(left, shared);
    CardsScene::Cover(right, shared);
    CardsScene::Cover(right, fixed);
    CardsScene::Cover(right, frozen);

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
    EXPECT_EQ(fixed.GetCardData().cardStats, (CardStats{Suit::Diamonds, 4}));
    EXPECT_EQ(Face(fixed), "4_Diamonds");
    EXPECT_EQ(Face(shared), s.skins->SkinName(shared.GetCardData().cardStats));
    EXPECT_EQ(Face(frozen), s.skins->SkinName(frozen.GetCardData().cardStats) + "_Frozen");

    // The ice settles on a frozen card once its reveal has played.
    EXPECT_EQ(IceAnimation(frozen), "");
    s.run.Seconds(0.55f);
    EXPECT_EQ(IceAnimation(frozen), "Reveal");
    EXPECT_TRUE(frozen.cardAnimations->IsPartVisible(CardSpineAnim::Part::Ice));
}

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
        s.Deal({Suit::Spades, 5}, 3);
        Card& card = s.Place(0, true, CardStats{Suit::Hearts, 6});
        c.setUp(card.GetCardData());
        int clicked = 0;
        s.board->OnCorrectCardClicked.Subscribe([&](Card&) { ++clicked; });
        s.board->OnWrongCardClicked.Subscribe([&](Card&) { ++clicked; });
        s.log.Clear();

        card.gameObject().GetComponent<Engine::TapTarget>()->ReceiveTap();
        EXPECT_EQ(clicked, c.reaches ? 1 : 0);
        EXPECT_EQ(s.deck->swapCard == &card, c.reaches);
        if (!c.reaches) {
            EXPECT_TRUE(sounds.clips.empty());
            EXPECT_TRUE(s.log.lines().empty());
        }
        BoardPorts::sound = nullptr;
    }
}

}  // namespace
