/*
 * Tracks the level's goal, either collecting cards of one number or uncovering gifts that lie
 * under pairs of cards. Board events reset and set up the goal; after that the rule hooks report
 * cards leaving through CardLeft and returning through CardBack. The set of counted card ids is
 * shared by both, so a card counts once and is taken off only if it was counted. Setup replays the
 * cards already gone through CardLeft, so a resumed level reaches its count by the same path as
 * live play.
 */
#include "special/level_goal_controller.h"

#include <algorithm>
#include <string>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/game_move.h"
#include "core/level_order.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/services/log.h"
#include "platform/services/random_service.h"
#include "special/goal_gift.h"
#include "special/level_goal_ui.h"

using Orvane::Services::Log;

namespace {

// A starting stock, not a limit: SpawnGifts makes more when a level has more pairs.
constexpr int GiftsMadeInAdvance = 3;
const Engine::Vector2 GiftSize{1.1f, 1.1f};

bool Holds(const IntPair& pair, std::int32_t id) {
    return pair.First == id || pair.Second == id;
}

}  // namespace

void LevelGoalController::Start() {
    for (int i = 0; i < GiftsMadeInAdvance; ++i) MakeGift().gameObject().SetActive(false);
    if (!gameBoard) return;
    const Engine::Lifetime life = GetLifetime();
    // The goal is cleared when loading starts and set up when it ends, because SetupGoal looks up
    // cards that must already be in the pool.
    gameBoard->OnLevelLoadStarted.Subscribe(life, [this] { ResetGoal(); });
    gameBoard->OnLevelLoaded.Subscribe(life, [this] { SetupGoal(); });
    gameBoard->OnLevelCompleted.Subscribe(life, [this] { _won = true; });
}

// Every gift goes into the pool, which keeps it for later levels; spawnedGifts lists just those of
// the current level.
GoalGift& LevelGoalController::MakeGift() {
    Engine::Transform* parent = gameBoard ? &gameBoard->transform() : &transform();
    Engine::GameObject& obj = Engine::GameObject::Create("Gift", parent);
    auto& sprite = obj.AddComponent<Engine::SpriteRenderer>();
    sprite.spriteName = "Gift";
    sprite.size = GiftSize;
    auto& gift = obj.AddComponent<GoalGift>();
    gift.giftSpriteRenderer = &sprite;
    _giftPool.push_back(&gift);
    return gift;
}

// In a gift goal, count is the number of covering cards that have left, not the number of gifts
// opened, so countTrigger is compared with cards.
bool LevelGoalController::GoalCompleted() const {
    return hasGoal && count >= _currentGoal.countTrigger;
}

// The number shown to the player. For cards it stops at 0: a trigger of 5 with 6 collected gives
// 0, not -1. For gifts it is those not yet opened, whatever count says.
int LevelGoalController::Left() const {
    if (!hasGoal) return 0;
    if (_currentGoal.goalType == GoalType::CollectCards)
        return std::max(0, _currentGoal.countTrigger - count);
    return static_cast<int>(std::count_if(spawnedGifts.begin(), spawnedGifts.end(),
                                          [](const GoalGift* g) { return !g->isOpened; }));
}

void LevelGoalController::ResetGoal() {
    count = 0;
    hasGoal = false;
    _won = false;
    // Must be emptied with count. An id left over from the last level would keep the card with the
    // same id from counting in this one.
    _counted.clear();
    for (GoalGift* gift : spawnedGifts) gift->gameObject().SetActive(false);
    spawnedGifts.clear();
    if (goalUI) goalUI->Hide();
}

void LevelGoalController::SetupGoal() {
    ResetGoal();
    const int index = goalData.GetGoalIndex(GameManager::LevelID);
    // A level without a goal stops here with hasGoal false, and CardLeft and CardBack then ignore
    // its cards.
    if (index < 0) return;
    _currentGoal = goalData.levelGoals[static_cast<std::size_t>(index)];
    hasGoal = true;
    Log::Error(std::string("Level goal: ") +
               (_currentGoal.goalType == GoalType::CollectCards ? "CollectCards" : "FindGift"));
    if (goalUI) goalUI->Show(_currentGoal);
    // Gifts have to exist before the rebuild below, which lowers their cardsOnTop for cards
    // already gone.
    if (_currentGoal.goalType == GoalType::FindGift) SpawnGifts();
    // A resumed level: what has left the board already counts.
    RebuildFromBoard();
    // CardLeft refreshes only when a card counts, so a fresh level needs this call to show its
    // starting number.
    Refresh();
}

void LevelGoalController::SpawnGifts() {
    CardPool* pool = gameBoard && gameBoard->gameManager ? gameBoard->gameManager->cardPool : nullptr;
    if (!pool) return;
    auto find = [pool](std::int32_t id) -> Card* {
        for (Card* card : pool->ActiveCards)
            if (card->GetCardData().cardID == id) return card;
        return nullptr;
    };
    std::size_t next = 0;
    for (const IntPair& pair : _currentGoal.giftCardIDs) {
        const Card* a = find(pair.First);
        const Card* b = find(pair.Second);
        if (!a || !b) continue;  // the validator refuses such a pair; a resumed board may lack one
        // Gifts are taken from the front of the pool, which is free after ResetGoal. When they run
        // out, MakeGift appends the new one at index next, so the two stay in step.
        GoalGift& gift = next < _giftPool.size() ? *_giftPool[next] : MakeGift();
        ++next;
        const Engine::Vector3 pa = a->transform().position(), pb = b->transform().position();
        // The gift lies midway between its cards: at (-1, 2) and (1, 2) it is placed at (0, 2).
        // Card ids 12 and 9 give it draw order 8.
        gift.Setup(pair, {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2, 0}, std::min(pair.First, pair.Second) - 1);
        spawnedGifts.push_back(&gift);
    }
}

// Compares the level's card list with the board and reports each missing card as having left. The
// swap card counts as gone although it is active in the pool.
void LevelGoalController::RebuildFromBoard() {
    const auto& levels = LevelOrder::LevelsArray();
    CardPool* pool = gameBoard && gameBoard->gameManager ? gameBoard->gameManager->cardPool : nullptr;
    if (!pool || GameManager::LevelID < 0 || GameManager::LevelID >= static_cast<int>(levels.size())) return;
    const Card* swap = gameBoard->deck ? gameBoard->deck->swapCard : nullptr;
    auto onBoard = [&](std::int32_t id) {
        return std::any_of(pool->ActiveCards.begin(), pool->ActiveCards.end(),
                           [&](const Card* c) { return c != swap && c->GetCardData().cardID == id; });
    };
    auto played = [&](std::int32_t id) -> const CardData* {
        if (swap && swap->GetCardData().cardID == id) return &swap->GetCardData();
        for (const Card* c : pool->DespawnedCards)
            if (c->GetCardData().cardID == id) return &c->GetCardData();
        return nullptr;
    };
    for (const CardData& levelCard : levels[static_cast<std::size_t>(GameManager::LevelID)].cards) {
        if (onBoard(levelCard.cardID)) continue;
        // The card as it was played is preferred, since its number can differ from the level data
        // when it got its value on opening. The level's own entry is used when neither the swap
        // pile nor the despawned cards hold the id.
        const CardData* gone = played(levelCard.cardID);
        CardLeft(gone ? *gone : levelCard);
    }
}

void LevelGoalController::OnPlayed(Card& card, GameMove& /*move*/) {
    CardLeft(card.GetCardData());
}

void LevelGoalController::OnBombed(Card& card) {
    CardLeft(card.GetCardData());
}

void LevelGoalController::OnUndone(const GameMove& move) {
    // Only a taken-back card move returns a card to the board; taking back other kinds leaves the
    // goal alone.
    if (move.MoveType == GameMoveType::CardClicked && move.NewCard) CardBack(move.NewCard->GetCardData());
}

void LevelGoalController::CardLeft(const CardData& card) {
    // A card already counted is skipped, so a second report of the same id can't raise count or
    // uncover a gift twice.
    if (!hasGoal || _counted.count(card.cardID)) return;
    if (_currentGoal.goalType == GoalType::CollectCards) {
        // Cards of another number are not put into the set, so their return does not lower count
        // either.
        if (card.CardNumber() != _currentGoal.cardNumber) return;
        _counted.insert(card.cardID);
        count += 1;
        Refresh();
        if (GoalCompleted()) Log::Error("target reached (collect cards");
        return;
    }
    bool covers = false;
    for (GoalGift* gift : spawnedGifts) {
        if (!Holds(gift->cardsIDs, card.cardID)) continue;
        covers = true;
        gift->cardsOnTop -= 1;
        // Goes from 2 to 1 with the first card and to 0 with the second, which starts the flight.
        // The loop carries on, since a card may belong to more than one pair.
        if (gift->cardsOnTop > 0 || gift->isOpened) continue;
        const Engine::Vector3 target = giftTarget ? giftTarget->position() : Engine::Vector3{0, 8, 0};
        // Each gift draws its own bend, so gifts collected together do not have to follow the same
        // curve.
        const float r1 = Orvane::Services::Random::Range(offsetRndBounds.x, offsetRndBounds.y);
        const float r2 = Orvane::Services::Random::Range(offsetRndBounds.x, offsetRndBounds.y);
        gift->Collect(target, {r1 + offsetCurve.x, r2 + offsetCurve.y}, [] {});
    }
    // Cards that cover no gift do not count towards a gift goal.
    if (!covers) return;
    _counted.insert(card.cardID);
    count += 1;
    Refresh();
    if (GoalCompleted()) Log::Error("target reached (gift opened");
}

void LevelGoalController::CardBack(const CardData& card) {
    // erase returns 0 for an id that was not counted, so count drops only for cards that had
    // raised it.
    if (!hasGoal || !_counted.erase(card.cardID)) return;
    count -= 1;
    for (GoalGift* gift : spawnedGifts) {
        if (!Holds(gift->cardsIDs, card.cardID)) continue;
        gift->cardsOnTop += 1;
        // One returned card is enough to close the gift again, even while it is still flying. A
        // gift that had lost just one card has not opened and only gets its cardsOnTop back.
        if (gift->isOpened) gift->Uncollect();
    }
    Refresh();
}

void LevelGoalController::Refresh() {
    if (goalUI) goalUI->SetNumber(Left());
}
