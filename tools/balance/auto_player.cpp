/*
 * Plays one level with simple fixed rules and records how it went. Play starts the level, then
 * alternates between Decide, which reads the scene and picks a move, and Perform, which taps it
 * and lets the scene settle, until there is a result, no move or too many actions. Score comes
 * last because it needs the finished and won flags and the play count. The HeadlessGame is held by
 * reference and must outlive the player.
 */
#include "tools/balance/auto_player.h"

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/level_definition.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "scenes/headless_game.h"

namespace {

bool IsJoker(const Card* card) { return card && card->GetCardData().Suit() == Suit::Joker; }

// The board's own fit: the rank rule, and anything goes onto a joker.
bool Fits(const Card& card, const Card& swap) { return GameBoard::IsMoveValid(card, swap) || IsJoker(&swap); }

bool Tappable(const Card& card) { return card.GetCardData().isCardOpen && card.Interectable(); }

}  // namespace

// Counts the cards whose one remaining cover is this card. If it lies on two cards and one of them
// has a second cover, the answer is 1.
int AutoPlayer::Uncovers(const Card& card) {
    int freed = 0;
    for (const Card* below : card.bottomCards)
        if (below->topCards.size() == 1 && below->topCards.front() == &card) ++freed;
    return freed;
}

AutoPlayer::Decision AutoPlayer::Decide() const {
    const GameSceneObjects& scene = game_.scene();
    const SwapDeck& deck = *scene.deck;
    const Card* swap = deck.swapCard;
    if (!swap) return {};
    Card* best = nullptr;
    // Starting at -1 lets a fitting card that frees nothing (0) still be chosen; the strict
    // comparison below keeps the first of equals.
    int bestFreed = -1;
    Card* frozenFit = nullptr;
    for (Card* card : scene.cardPool->ActiveCards) {
        if (card == swap || !Tappable(*card) || !Fits(*card, *swap)) continue;
        if (card->GetCardData().isFrozen) {
            if (!frozenFit) frozenFit = card;
            continue;
        }
        if (const int freed = Uncovers(*card); freed > bestFreed) {
            best = card;
            bestFreed = freed;
        }
    }
    if (best) return {Move::PlayCard, best};

    const StorageCard& slot = *scene.storage;
    if (slot.IsUnlocked() && slot.IsCardStored() && slot.storageCard) {
        // Taking the card back needs an open, unfrozen card to play on it; without this test a
        // card just parked would come straight back on the next move.
        for (const Card* card : scene.cardPool->ActiveCards)
            if (card != swap && Tappable(*card) && !card->GetCardData().isFrozen && Fits(*card, *slot.storageCard))
                return {Move::TakeStored, nullptr};
    }
    if (frozenFit) return {Move::ThawCard, frozenFit};
    // An empty decision is Move::None, which makes Perform return false and ends the loop in Play.
    if (deck.swapsRemaining <= 0) return {};
    // A joker gets this far only when no other card is tappable, since anything tappable fits onto
    // it.
    if (slot.IsUnlocked() && !slot.IsCardStored() && !IsJoker(swap)) return {Move::StoreSwap, nullptr};
    return {Move::Draw, nullptr};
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
        case Move::None: return false;
    }
    // The next Decide must see the board after this tap has taken full effect.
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
    // A scene without the level flow's score keeper is scored as the keeper does: 100 a play except the one that
    // ends the level, and 100 a swap left at a win; the stars come from its thresholds.
    const LevelDefinition& def = game_.levels()[static_cast<std::size_t>(level)];
    // With 20 plays, the last one winning, and 5 swaps left, 19 plays count: 1900 + 500 = 2400.
    const int scoredPlays = outcome.plays - (lastActionWasPlay && outcome.finished ? 1 : 0);
    outcome.score = ScoresController::ScorePerCard * scoredPlays +
                    (outcome.won ? ScoresController::ScorePerSwap * outcome.stockLeft : 0);
    if (!outcome.won) return;
    auto& reckoner = Engine::GameObject::Create("StarsReckoner").AddComponent<ScoresController>();
    reckoner.CalculateStars(static_cast<std::int32_t>(def.cards.size()), def.swapsRemaining, def.starsDifficulty);
    outcome.stars = reckoner.StarsOf(static_cast<float>(outcome.score));
}

GameOutcome AutoPlayer::Play(int level) {
    GameOutcome outcome;
    if (!game_.StartLevel(level)) return outcome;
    game_.RunUntilSettled();
    bool lastWasPlay = false;
    // The cap stops a game whose taps keep being refused; it then counts as unfinished.
    for (int actions = 0; !game_.result() && actions < MaxActions; ++actions) {
        const Decision decision = Decide();
        if (!Perform(decision, outcome)) break;
        lastWasPlay = decision.move == Move::PlayCard;
    }
    const auto result = game_.result();
    outcome.finished = result.has_value();
    // An empty result compares unequal to "won", so a game without a result is not a win.
    outcome.won = result == "won";
    Score(level, outcome, lastWasPlay);
    return outcome;
}
