#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/level_list.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "support/game_harness.h"

using Harness::CardSpec;
using Harness::GameHarness;
using Harness::LevelSpec;

namespace {

// Watches a deal frame by frame: when each board card's flight starts (its object shows) and
// which blanks had a value before the first flight.
class DealWatch : public Engine::Component {
public:
    CardPool* pool = nullptr;
    SwapDeck* deck = nullptr;
    GameBoard* board = nullptr;
    float rotateAt = -1;  // seconds into the deal at which the device is turned
    float loadStarted = -1;
    std::vector<float> loadedAt;
    std::vector<std::pair<int, float>> flights;  // card id, time its flight was first seen
    std::set<int> valuedBeforeFlights, blanksBeforeFlights;

    // Before the scene wakes: the deal starts in the level driver's Start.
    void Subscribe() {
        board->OnLevelLoadStarted.Subscribe(GetLifetime(), [this] { loadStarted = Engine::Time::time(); });
        board->OnLevelLoaded.Subscribe(GetLifetime(),
                                       [this] { loadedAt.push_back(Engine::Time::time() - loadStarted); });
    }

protected:
    void Update() override {
        if (loadStarted < 0) return;  // the deal has not begun
        const float t = Engine::Time::time() - loadStarted;
        if (rotateAt >= 0 && t >= rotateAt) {
            Engine::Screen::RotateDevice(Engine::ScreenOrientation::LandscapeLeft);
            rotateAt = -1;
        }
        for (Card* card : pool->ActiveCards) {
            if (card == deck->swapCard) continue;
            const CardData& d = card->GetCardData();
            if (flights.empty())
                (d.isCardActive ? valuedBeforeFlights : blanksBeforeFlights).insert(d.cardID);
            if (card->gameObject().activeSelf() && !seen_.count(d.cardID)) {
                seen_.insert(d.cardID);
                flights.emplace_back(d.cardID, t);
            }
        }
    }

private:
    std::set<int> seen_;
};

GameHarness::Options Watching(DealWatch*& watch, float rotateAt = -1) {
    GameHarness::Options o;
    o.onSceneBuilt = [&watch, rotateAt](const GameSceneObjects& s) {
        watch = &Engine::GameObject::Create("DealWatch").AddComponent<DealWatch>();
        watch->pool = s.cardPool;
        watch->deck = s.deck;
        watch->board = s.gameBoard;
        watch->rotateAt = rotateAt;
        watch->Subscribe();
    };
    return o;
}

constexpr float Frame = 1.f / 60.f;

bool Near(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector3::Distance(a, b) < 1e-4f;
}

struct DealCase {
    int level;
    std::size_t cards;
    float duration;  // 1.0 + 0.07 * (cards + 1)
    int stock;
};

class FixtureDeal : public testing::TestWithParam<DealCase> {};

// Cards fly in ascending card id, one every 0.07 s after half a second, the swap card last; the
// level counts as loaded half a second after the swap card set off.
TEST_P(FixtureDeal, DealsByIdOnScheduleAndLoadsOnce) {
    const DealCase& c = GetParam();
    DealWatch* watch = nullptr;
    GameHarness h(Harness::BoardFixtureLevels(), Watching(watch));
    h.Start(c.level);

    ASSERT_EQ(watch->flights.size(), c.cards);
    for (std::size_t k = 0; k < watch->flights.size(); ++k) {
        const auto [id, seenAt] = watch->flights[k];
        EXPECT_EQ(id, static_cast<int>(k)) << "dealt out of order";
        const float startsAt = 0.5f + 0.07f * static_cast<float>(k + 1);
        EXPECT_GE(seenAt, startsAt - 1e-4f) << "card " << id;
        EXPECT_LE(seenAt, startsAt + 2 * Frame) << "card " << id;
    }
    ASSERT_EQ(watch->loadedAt.size(), 1u);
    EXPECT_GE(watch->loadedAt[0], c.duration - 1e-4f);
    EXPECT_LE(watch->loadedAt[0], c.duration + Frame);
    EXPECT_EQ(h.Stock(), c.stock);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Levels, FixtureDeal,
                         testing::Values(DealCase{0, 10, 1.77f, 15},  // 16 swaps
                                         DealCase{2, 28, 3.03f, 23},  // 52 - 28, the first swap card counted
                                         DealCase{3, 28, 3.03f, 23}));  // 24 swaps

// Open blanks get their value during set-up, before any card flies; covered blanks stay blank
// through the whole deal and the cards rest at their records' places.
TEST(Deal, OpenBlanksAreValuedAtOnceCoveredOnesStayBlank) {
    DealWatch* watch = nullptr;
    GameHarness h(Harness::BoardFixtureLevels(), Watching(watch));
    h.Start(2);
    std::set<int> open, covered;
    for (int id = 0; id < 28; ++id) (id >= 18 ? open : covered).insert(id);
    EXPECT_EQ(watch->valuedBeforeFlights, open);
    EXPECT_EQ(watch->blanksBeforeFlights, covered);
    for (int id = 0; id < 28; ++id) {
        const Card& card = h.Board(id);
        const CardData& d = card.GetCardData();
        EXPECT_EQ(d.isCardActive, id >= 18) << id;
        EXPECT_EQ(d.isCardOpen, id >= 18) << id;
        EXPECT_TRUE(Near(card.transform().localPosition, d.position)) << id;
        EXPECT_EQ(card.topCards.empty(), id >= 18) << id;
    }
}

// Fixed values are reserved first and lead the active list; the first swap card is the level's.
TEST(Deal, FixedValuesLeadTheActiveListAndTheStartSwapCardIsExact) {
    LevelSpec level;
    level.cards = {CardSpec(0).Open(), CardSpec(1).Open().Value(Suit::Spades, 4), CardSpec(2).Open(),
                   CardSpec(3).Open().Value(Suit::Clubs, 12)};
    level.swaps = 20;
    level.startSwapCard = {Suit::Hearts, 7};
    GameHarness h({level});
    h.Start();
    const auto& active = h.scene().cardPool->ActiveCards;
    ASSERT_EQ(active.size(), 5u);
    std::vector<int> order;
    for (const Card* c : active) order.push_back(c->GetCardData().cardID);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(active.back(), &h.Swap());
    EXPECT_EQ(h.Swap().GetCardData().cardStats, (CardStats{Suit::Hearts, 7}));
    EXPECT_EQ(h.Board(1).GetCardData().cardStats, (CardStats{Suit::Spades, 4}));
    EXPECT_EQ(h.Stock(), 19);
    // 52 values in all: four on the board, one on the pile, the rest in the supply.
    EXPECT_EQ(h.scene().cardPool->InactiveCardsStats.size(), 47u);
}

// Turning the device while the cards fly puts every card in its place at once and counts the
// level as loaded exactly once.
TEST(Deal, TurningTheDeviceMidDealPlacesAllCardsAtOnce) {
    DealWatch* watch = nullptr;
    GameHarness h(Harness::BoardFixtureLevels(), Watching(watch, 1.0f));
    h.Start(2);
    ASSERT_EQ(watch->loadedAt.size(), 1u);
    EXPECT_LT(watch->loadedAt[0], 1.2f);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    const auto log = h.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "Sequence killed, cards repositioned"), log.end());
    for (int id = 0; id < 28; ++id) {
        const Card& card = h.Board(id);
        EXPECT_TRUE(card.gameObject().activeSelf()) << id;
        EXPECT_TRUE(Near(card.transform().localPosition, card.GetCardData().position)) << id;
        EXPECT_EQ(card.GetCardData().isCardActive, id >= 18) << id;
    }
    EXPECT_TRUE(Near(h.Swap().transform().position(), h.scene().deck->SwapCardPosition()));
    EXPECT_EQ(h.Stock(), 23);
    h.game().Advance(4);  // past the end the cut deal would have had
    EXPECT_EQ(watch->loadedAt.size(), 1u);
    const auto& events = h.game().levelEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnLevelLoaded"), 1);
}

}  // namespace
