#pragma once
#include "platform/engine/lifetime.h"

class Card;
class CardPool;
class SwapDeck;

// How a played card goes to the swap pile: it leans toward the pile, then flies there over the
// old swap card, which hides once the new one has landed. Looks only; the board has already
// decided and recorded the play.
namespace PlayedCardFlight {

constexpr float LeanTime = 0.1f;
constexpr float FlightTime = 0.9f;

void Lean(Card& card, const SwapDeck& deck);
void Fly(Card& card, Card& oldSwapCard, SwapDeck& deck, CardPool& pool, Engine::Lifetime owner);

}  // namespace PlayedCardFlight
