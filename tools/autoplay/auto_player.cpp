#include "tools/autoplay/auto_player.h"

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/rank_rule.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "scenes/headless_game.h"
#include "special/level_goal_controller.h"

namespace {

bool IsJoker(const Card* card) {
    return card && card->GetCardData().Suit() == Suit::Joker;
}

bool Tappable(const Card& card) {
    return card.GetCardData().isCardOpen && card.Interectable();
}

// A fitting tap on the card would play it (no card rule takes or refuses it).
bool PlaysWhenItFits(const GameBoard& board, const Card& card) {
    return board.JudgeTap(card, true).kind == TapVerdict::Kind::Pass;
}

// Locks a play of `card` would open: every lock of its colour still on the board when it is a key.
int LocksOpened(const Card& card, const CardPool& pool) {
    const CardData& key = card.GetCardData();
    if (key.lockStatus != CardLockStatus::Key) return 0;
    int opened = 0;
    for (const Card* other : pool.ActiveCards)
        if (other->GetCardData().lockStatus == CardLockStatus::Lock &&
            other->GetCardData().keyLockColor == key.keyLockColor)
            ++opened;
    return opened;
}

// The level's goal while it is still open, or null: asked once a decision, not once a card.
const LevelGoal* OpenGoal(const GameBoard& board) {
    for (const ICardRule* rule : board.Rules())
        if (const auto* goals = dynamic_cast<const LevelGoalController*>(rule))
            if (const LevelGoal* goal = goals->currentGoal(); goal && !goals->GoalCompleted()) return goal;
    return nullptr;
}

// A card that counts toward the open goal is worth a card uncovered: the goal wins the level.
// Collect: a card of the goal's rank; gifts: a card that covers a gift.
int GoalWorth(const Card& card, const LevelGoal* goal) {
    if (!goal) return 0;
    const CardData& d = card.GetCardData();
    if (goal->goalType == GoalType::CollectCards) return d.CardNumber() == goal->cardNumber ? 1 : 0;
    for (const IntPair& pair : goal->giftCardIDs)
        if (pair.First == d.cardID || pair.Second == d.cardID) return 1;
    return 0;
}

}  // namespace

int AutoPlayer::Uncovers(const Card& card) {
    int freed = 0;
    for (const Card* below : card.bottomCards)
        if (below->topCards.size() == 1 && below->topCards.front() == &card) ++freed;
    return freed;
}

AutoPlayer::Decision AutoPlayer::Decide(const GameBoard& board, const StorageCard* slot) {
    const SwapDeck* deck = board.deck;
    const CardPool* pool = board.gameManager ? board.gameManager->cardPool : nullptr;
    const Card* swap = deck ? deck->swapCard : nullptr;
    if (!swap || !pool) return {};
    Card* best = nullptr;
    int bestFreed = -1;
    Card* takenFit = nullptr;
    const LevelGoal* goal = OpenGoal(board);
    for (Card* card : pool->ActiveCards) {
        if (card == swap || !Tappable(*card) || !board.Fits(*card)) continue;
        const TapVerdict verdict = board.JudgeTap(*card, true);
        if (verdict.kind == TapVerdict::Kind::Take) {
            if (!takenFit) takenFit = card;
            continue;
        }
        if (verdict.kind == TapVerdict::Kind::Refuse) continue;
        // A lock opened is worth a card uncovered: both make cards playable; so is a goal card.
        if (const int freed = Uncovers(*card) + LocksOpened(*card, *pool) + GoalWorth(*card, goal);
            freed > bestFreed) {
            best = card;
            bestFreed = freed;
        }
    }
    if (best) return {Move::PlayCard, best};

    const bool slotOpen = slot && slot->IsUnlocked();
    if (slotOpen && slot->IsCardStored() && slot->storageCard) {
        for (const Card* card : pool->ActiveCards)
            if (card != swap && Tappable(*card) && PlaysWhenItFits(board, *card) &&
                RankRule::Fits(*card, *slot->storageCard))
                return {Move::TakeStored, nullptr};
    }
    if (takenFit) return {Move::ThawCard, takenFit};
    if (deck->swapsRemaining <= 0) return {};
    if (slotOpen && !slot->IsCardStored() && !IsJoker(swap)) return {Move::StoreSwap, nullptr};
    return {Move::Draw, nullptr};
}

AutoPlayer::Decision AutoPlayer::Decide() const {
    const GameSceneObjects& scene = game_.scene();
    return scene.gameBoard ? Decide(*scene.gameBoard, scene.storage) : Decision{};
}

bool AutoPlayer::Perform(const Decision& decision, GameOutcome& outcome) {
    switch (decision.move) {
        case Move::PlayCard:
            game_.TapCard(*decision.card);
            ++outcome.plays;
            break;
        case Move::ThawCard:
            game_.TapCard(*decision.card);
            ++outcome.thaws;
            break;
        case Move::TakeStored:
            game_.TapStorage();
            ++outcome.takes;
            break;
        case Move::StoreSwap:
            game_.TapStorage();
            ++outcome.stores;
            break;
        case Move::Draw:
            game_.TapStock();
            ++outcome.draws;
            break;
        case Move::None:
            return false;
    }
    game_.RunUntilSettled();
    return true;
}

void AutoPlayer::Score(int level, GameOutcome& outcome, bool lastActionWasPlay) const {
    const GameSceneObjects& scene = game_.scene();
    outcome.stockLeft = scene.deck->swapsRemaining;
    if (ScoresController* keeper = scene.scores) {
        outcome.score = keeper->Score();
        outcome.stars = outcome.won ? keeper->GetStars() : 0;
        return;
    }
    // A scene without the level flow's score keeper is scored as the keeper does: 100 a play except the one
    // that ends the level, and 100 a swap left at a win; the stars come from its thresholds.
    const LevelDefinition& def = game_.levels()[static_cast<std::size_t>(level)];
    const int scoredPlays = outcome.plays - (lastActionWasPlay && outcome.finished ? 1 : 0);
    outcome.score = ScoresController::ScorePerCard * scoredPlays +
                    (outcome.won ? ScoresController::ScorePerSwap * outcome.stockLeft : 0);
    if (!outcome.won) return;
    auto& reckoner = Engine::GameObject::Create("StarsReckoner").AddComponent<ScoresController>();
    reckoner.CalculateStars(static_cast<std::int32_t>(def.cards.size()), def.swapsRemaining,
                            def.starsDifficulty);
    outcome.stars = reckoner.StarsOf(static_cast<float>(outcome.score));
}

GameOutcome AutoPlayer::Play(int level) {
    GameOutcome outcome;
    if (!game_.StartLevel(level)) return outcome;
    game_.RunUntilSettled();
    bool lastWasPlay = false;
    for (int actions = 0; !game_.result() && actions < MaxActions; ++actions) {
        const Decision decision = Decide();
        if (!Perform(decision, outcome)) break;
        lastWasPlay = decision.move == Move::PlayCard;
    }
    const auto result = game_.result();
    outcome.finished = result.has_value();
    outcome.won = result == "won";
    Score(level, outcome, lastWasPlay);
    return outcome;
}
