/*
 * Chooses card values: a random draw below the difficulty gives a helpful card if the supply has
 * one, and otherwise the pool picks at random. Start sets the number and direction of a run, and
 * SetNewCard carries it on card by card. Stock draws ignore the run and look at the open board
 * cards instead.
 */
#include "core/difficulty_controller.h"

#include <algorithm>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/rank_rule.h"
#include "core/swap_deck.h"
#include "platform/services/random_service.h"

namespace {

float EngineRandomValue() {
    return Orvane::Services::Random::value();
}

}  // namespace

std::int32_t DifficultyController::ClampCard(std::int32_t n) {
    if (n >= 14) return 1;
    if (n <= 0) return 13;
    return n;
}

// A run wraps round: going up, 13 is followed by 1; going down, 1 is followed by 13.
std::int32_t DifficultyController::NextNumber() const {
    return ClampCard(_goingUp ? _cardNumberBuildup + 1 : _cardNumberBuildup - 1);
}

void DifficultyController::Start(std::int32_t number) {
    _cardNumberBuildup = number;
    _goingUp = EngineRandomValue() > 0.5f;
}

void DifficultyController::Stop() {
    _cardNumberBuildup = 0;
}

CardStats DifficultyController::GetBestCardStats() const {
    const std::int32_t next = NextNumber();
    const auto& supply = _cardPool->InactiveCardsStats;
    auto it =
        std::find_if(supply.begin(), supply.end(), [&](const CardStats& s) { return s.cardNumber == next; });
    return it == supply.end() ? CardStats{} : *it;
}

void DifficultyController::SetNewCard(Card& card) {
    const CardStats s = GetBestCardStats();
    const float r = EngineRandomValue();
    // At difficulty 0.55 a draw of 0.4 takes the run's card and 0.7 a random one. A random card
    // leaves the run where it is: after 7 going up, 8 stays wanted.
    if (s.cardNumber == 0 || r >= _difficulty) {
        _cardPool->SetEmptyCardRandom(card);
        return;
    }
    _cardPool->SetEmptyCard(card, s);
    _cardNumberBuildup = NextNumber();
}

CardStats DifficultyController::GetBestSwapCardStats() const {
    const auto& supply = _cardPool->InactiveCardsStats;
    for (const Card* card : _cardPool->ActiveCards) {
        // The drawn card is meant to fit a card on the board, and the swap card is not one.
        if (!card->GetCardData().isCardOpen || card == _swapDeck->swapCard) continue;
        const std::int32_t number = card->GetCardData().CardNumber();
        auto it = std::find_if(supply.begin(), supply.end(), [&](const CardStats& s) {
            return RankRule::IsMoveValid(s.cardNumber, number);
        });
        if (it != supply.end()) return *it;
    }
    return {};
}

Card* DifficultyController::GetBestSwapCard() {
    const Engine::Vector3 p = _swapDeck->SwapPosition();
    const CardStats s = GetBestSwapCardStats();
    const float r = EngineRandomValue();
    if (s.cardNumber == 0 || r >= _difficulty) return _cardPool->SpawnRandomCard(p);
    return _cardPool->SpawnCard(s, p);
}
