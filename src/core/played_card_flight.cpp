/*
 * Animates a play with tweens on the cards' transforms. Fly raises the played card above the old
 * swap card for the flight, then settles visibility and layers on landing, checking the deck and
 * pool again because both may have changed meanwhile.
 */
#include "core/played_card_flight.h"

#include <algorithm>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/tween.h"

namespace PlayedCardFlight {

// Turns the card to the pile's angle and back to 0, taking LeanTime each way.
void Lean(Card& card, const SwapDeck& deck) {
    const float lean = GameBoard::GetCardsAngle(deck.SwapCardPosition(), card.transform().position());
    Engine::Sequence::Create()
        .Append(Engine::Tween::LocalRotate(card.transform(), lean, LeanTime))
        .Append(Engine::Tween::LocalRotate(card.transform(), 0, LeanTime));
}

void Fly(Card& card, Card& oldSwapCard, SwapDeck& deck, CardPool& pool, Engine::Lifetime owner) {
    oldSwapCard.SetSortingLayer(SpriteLayers::SwapCard);
    card.SetSortingLayer(SpriteLayers::SwapCardAnim);
    Card* played = &card;
    Card* old = &oldSwapCard;
    SwapDeck* pile = &deck;
    CardPool* cards = &pool;
    Engine::Tween::Move(card.transform(), deck.SwapCardPosition(), FlightTime)
        .SetEase(Engine::Ease::InOutQuint)
        .OnComplete(owner, [played, old, pile, cards] {
            // The old object may be back in play by now (a joker goes straight back to the pool).
            const bool inPlay = old == pile->swapCard ||
                                std::find(cards->ActiveCards.begin(), cards->ActiveCards.end(), old) !=
                                    cards->ActiveCards.end();
            if (!inPlay) old->gameObject().SetActive(false);
            // If another play has replaced this card as the swap card by now, its layer is left
            // alone.
            if (played == pile->swapCard) played->SetSortingLayer(SpriteLayers::SwapCard);
        });
}

}  // namespace PlayedCardFlight
