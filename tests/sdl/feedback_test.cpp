// The table answers the player: payable prices read white, a card that cannot be played shakes
// (a frozen one with the wrong-card sound too), a growing chain punches its arrow and a full one
// shows the combo burst, coins fly to the counter, the bomb blooms, the won popup's stars pop in
// one by one under falling confetti. The real Game scene with the game's look, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/combo_bar.h"
#include "core/combo_popup.h"
#include "core/game_board.h"
#include "core/level_flow_stand_ins.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/registry.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "progression/lost_popup.h"
#include "progression/popup_star.h"
#include "scenes/feedback_views.h"
#include "scenes/hud_views.h"
#include "special/bomb_controller.h"
#include "special/joker_controller.h"
#include "support/game_harness.h"

using namespace Harness;

namespace {

constexpr CardStats AceOfClubs{Suit::Clubs, 1};

// A wrong card, a frozen card that does not fit and one that fits.
LevelDefinition Table() {
    LevelSpec l;
    l.cards = {CardSpec(1).At(-3, 3).Open().Value(Suit::Hearts, 5),
               CardSpec(2).At(0, 3).Open().Value(Suit::Spades, 9).Frozen(),
               CardSpec(3).At(3, 3).Open().Value(Suit::Diamonds, 2)};
    l.swaps = 10;
    l.startSwapCard = AceOfClubs;
    return l;
}

// Lost at its first play: a padlocked card is all that is left and the stock is empty.
LevelDefinition Loss() {
    LevelSpec l;
    l.cards = {CardSpec(1).At(-2, 3).Open().Value(Suit::Hearts, 2),
               CardSpec(2).At(2, 3).Open().Value(Suit::Spades, 3).Padlock()};
    l.swaps = 1;
    l.startSwapCard = AceOfClubs;
    return l;
}

class Feedback : public ::testing::Test {
protected:
    Feedback() {
        HeadlessGame::Options o;
        o.levels = {Table(), Loss()};
        o.playerRecord = true;
        o.screenWidth = 540;
        o.screenHeight = 960;
        o.look = true;
        game = std::make_unique<HeadlessGame>(std::move(o));
        game->StartLevel(0);
        game->RunUntilSettled();
    }
    const GameSceneObjects& s() const { return game->scene(); }
    // The interface root the look builds the level's views on.
    Engine::GameObject& Hud() const {
        for (Engine::Canvas* c : Engine::Registry<Engine::Canvas>::Current().items())
            if (c->gameObject().name() == "HUD") return c->transform().children().front()->gameObject();
        throw std::runtime_error("no HUD");
    }
    Card& Board(std::int32_t id) const { return *game->BoardCard(id); }
    int Count(const std::vector<std::string>& sounds, const char* what) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), what));
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(Feedback, PricesReadPayableOnlyWhenThePlayerCanPay) {
    SaveController& save = *game->saveController();
    Engine::Text& joker = *s().boost.joker->priceText;
    for (const std::int32_t coins : {0, 1000, 10}) {
        save.playerData.storage.Set(ItemType::Coins, coins);
        game->Frames(1);
        const bool payable = coins >= s().boost.joker->price;
        EXPECT_EQ(joker.color == Engine::Color::White(), payable) << coins << " coins";
    }
}

TEST_F(Feedback, CardsThatCannotBePlayedShake) {
    struct Case {
        std::int32_t card;
        const char* what;
    };
    for (const Case& c : {Case{1, "a wrong card"}, Case{2, "a frozen card that does not fit"}}) {
        SCOPED_TRACE(c.what);
        Card& card = Board(c.card);
        const Engine::Vector3 rest = card.transform().localPosition;
        const int thuds = Count(game->sounds(), "wrongCard");
        game->TapCard(card);
        game->Advance(0.05f);
        EXPECT_NE(card.transform().localPosition.x, rest.x);
        EXPECT_EQ(Count(game->sounds(), "wrongCard"), thuds + 1);
        game->Advance(0.6f);
        EXPECT_EQ(card.transform().localPosition, rest);
    }
}

// A card that shakes and then fits (after a draw) is played from where it lay.
TEST_F(Feedback, ACardPlayedWhileItShakesLeavesFromRest) {
    Card& card = Board(3);  // the 2 of diamonds fits the ace at once: shake it by hand first
    WrongTapShake* shake = Hud().GetComponent<WrongTapShake>();
    ASSERT_NE(shake, nullptr);
    const Engine::Vector3 rest = card.transform().localPosition;
    shake->Shake(card);
    game->Advance(0.05f);
    ASSERT_NE(card.transform().localPosition.x, rest.x);
    s().gameBoard->OnCorrectCardClicked.Raise(card);
    EXPECT_EQ(card.transform().localPosition, rest);
    game->Advance(0.5f);
    EXPECT_EQ(card.transform().localPosition, rest);
}

TEST_F(Feedback, AGrowingChainPunchesItsArrowAndAFullOneShowsTheBurst) {
    ComboBarView* view = nullptr;
    std::function<void(Engine::Transform&)> find = [&](Engine::Transform& t) {
        if (auto* v = t.gameObject().GetComponent<ComboBarView>()) view = v;
        for (Engine::Transform* child : t.children()) find(*child);
    };
    find(Hud().transform());
    ASSERT_NE(view, nullptr);
    s().comboBar->UpdateComboBar(1);
    game->Advance(0.1f);
    EXPECT_NE(view->arrows[0]->transform().localScale.x, 1.f);
    game->Advance(0.6f);
    EXPECT_FLOAT_EQ(view->arrows[0]->transform().localScale.x, 1.f);

    Engine::Transform* burst = nullptr;
    for (Engine::Transform* child : Hud().transform().children())
        if (child->gameObject().name() == "ComboBurst") burst = child;
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->gameObject().activeSelf());
    s().comboPopup->ShowCombo();
    game->Advance(0.15f);
    EXPECT_TRUE(burst->gameObject().activeSelf());
    EXPECT_GT(burst->localScale.x, 0.f);
    EXPECT_LT(burst->localScale.x, 1.f);
    game->Advance(0.3f);
    EXPECT_FLOAT_EQ(burst->localScale.x, 1.f);
    game->Advance(1.5f);
    EXPECT_FALSE(burst->gameObject().activeSelf());
}

TEST_F(Feedback, CoinsFlyToTheCounter) {
    auto coins = [&] {
        int n = 0;
        for (Engine::Transform* child : Hud().transform().children())
            n += child->gameObject().name() == "FlyingCoin";
        return n;
    };
    s().coinsVFX->Fly({0, 9, 0}, 3, {});
    game->Frames(2);
    EXPECT_EQ(coins(), 3);
    game->Advance(1.5f);
    EXPECT_EQ(coins(), 0);
}

TEST_F(Feedback, TheBombBlooms) {
    Engine::GameObject& explosion = *s().boost.bomb->skeletonAnim;
    ASSERT_FALSE(explosion.transform().children().empty());
    auto* blast =
        explosion.transform().children().front()->gameObject().GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->spriteName, "Explosion");
    explosion.SetActive(true);
    game->Advance(0.1f);
    const float early = blast->transform().localScale.x;
    game->Advance(0.3f);
    EXPECT_GT(blast->transform().localScale.x, early);
    EXPECT_LT(blast->color.a, 1.f);
}

TEST_F(Feedback, WonStarsPopInOneByOneUnderFallingConfetti) {
    CompletePopup& p = *s().boost.complete;
    p.Setup(3, 90, 10, 20, 120, nullptr);
    p.Show(0);
    game->Frames(2);
    auto scale = [&](int i) { return p.stars[static_cast<std::size_t>(i)]->transform().localScale.x; };
    game->Advance(0.9f);  // the slide and the first star
    EXPECT_FLOAT_EQ(scale(0), 1.f);
    EXPECT_LT(scale(2), 0.5f);
    game->Advance(1.5f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scale(i), 1.f) << "star " << i + 1;
    ASSERT_FALSE(p.confetti->transform().children().empty());
    auto* rain =
        p.confetti->transform().children().front()->gameObject().GetComponent<Engine::RectTransform>();
    const float y = rain->anchoredPosition.y;
    game->Advance(0.3f);
    EXPECT_LT(rain->anchoredPosition.y, y);
}

}  // namespace

namespace {

TEST_F(Feedback, NoCardPeeksOutUnderTheLostPopup) {
    game->StartLevel(1);
    game->RunUntilSettled();
    game->TapCard(Board(1));
    ASSERT_TRUE(game->RunUntil([&] { return s().boost.lost->Shown(); }, 5));
    game->Frames(2);
    Card* pile = s().deck->swapCard;
    ASSERT_NE(pile, nullptr);
    EXPECT_FALSE(pile->gameObject().activeSelf());
    s().boost.gamePopup->HideLevelLost({});
    game->Advance(1);
    EXPECT_TRUE(pile->gameObject().activeSelf());

    // A retry deals afresh: its pile shows and the old one stays put away.
    game->saveController()->playerData.storage.Set(ItemType::Coins, 1000);
    s().boost.gamePopup->ShowLevelLost(1);
    game->Advance(1);
    Engine::InputSystem::Get().TapObject(s().boost.lost->retryButton->gameObject());
    game->Frames(3);
    game->RunUntilSettled();
    ASSERT_NE(s().deck->swapCard, nullptr);
    EXPECT_TRUE(s().deck->swapCard->gameObject().activeSelf());
    const auto& active = s().cardPool->ActiveCards;
    const int shownCards = static_cast<int>(
        std::count_if(active.begin(), active.end(), [](Card* c) { return c->gameObject().activeSelf(); }));
    EXPECT_EQ(shownCards, 3);  // two board cards and the pile
}

}  // namespace
