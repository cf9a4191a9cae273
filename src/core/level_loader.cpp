/*
 * Deals a level onto the board, or restores a saved one without animation. A deal empties the
 * pool, places the cards hidden at the swap position, links covering cards, picks the first swap
 * card, draws values for open cards and then queues one flight per card. The flights share
 * _sequence and _delay, which each builder advances before inserting its own. Both ways in empty
 * the pool again when they fail, and report it by an empty sequence or by false.
 */
#include "core/level_loader.h"

#include <algorithm>
#include <stdexcept>

#include "core/board_ports.h"
#include "core/card.h"
#include "core/card_pool.h"
#include "core/card_skin_setter.h"
#include "core/deck_visual.h"
#include "core/game_board.h"
#include "core/level_definition.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sequence.h"
#include "platform/engine/tween.h"
#include "platform/services/log.h"
#include "shell/viewport_handler.h"

using Orvane::Services::Log;

namespace {

bool HasValue(const CardData& d) {
    return d.isCardActive;
}

}  // namespace

Engine::Sequence LevelLoader::LoadNewLevel(GameBoard& gameBoard, const LevelDefinition& level) {
    // The previous deal has to end before the pool is emptied, or its remaining flights would move
    // and show cards that this deal uses again.
    _sequence.Kill(false);
    _sequence = Engine::Sequence::Create().SetLink(GetLifetime());
    // Each flight adds CardInterval before it is inserted, so card n starts at FirstCardDelay + n
    // * CardInterval; after 30 board cards the swap card starts at 31 intervals.
    _delay = FirstCardDelay;
    SwapDeck& deck = *gameBoard.deck;

    if (auto* viewport = ViewportHandler::Instance())
        viewport->SetUnitsSize(cameraUnits ? cameraUnits(level) : level.cameraUnitsSize);
    cardPool->DespawnAll();
    if (deck.deckVisual) deck.deckVisual->TextEnabled(false);

    // Cards with a fixed value take it out of the supply before any random choice of this deal,
    // and stand first in the active list, which later settles ties in hints and draws.
    std::vector<const CardData*> order;
    // If cards 2 and 3 have fixed values and card 1 has none, the order is 2, 3, 1.
    for (const CardData& d : level.cards)
        if (HasValue(d)) order.push_back(&d);
    for (const CardData& d : level.cards)
        if (!HasValue(d)) order.push_back(&d);
    std::vector<Card*> placed;
    for (const CardData* d : order) {
        Card* card = PlaceCard(*d, deck.SwapPosition());
        if (!card) {
            Log::Error("Level set-up stopped: no card object left for card " + std::to_string(d->cardID));
            cardPool->DespawnAll();
            return {};
        }
        placed.push_back(card);
    }
    // Needs all cards placed, since links are found by searching the whole list.
    SetTopAndBottomCards(placed);
    // Flights and random draws below go by card id, so 2, 3, 1 is dealt as 1, 2, 3. The links
    // above keep the earlier order.
    std::stable_sort(placed.begin(), placed.end(), [](const Card* a, const Card* b) {
        return a->GetCardData().cardID < b->GetCardData().cardID;
    });

    // Spawned after the fixed board values are taken and before open cards draw theirs; another
    // order would change which values are left for each.
    Card* swapCard = level.startSwapCard.cardNumber != 0
                         ? cardPool->SpawnCard(level.startSwapCard, deck.SwapPosition())
                         : cardPool->SpawnRandomCard(deck.SwapPosition());
    if (!swapCard) {
        Log::Error("Level set-up stopped: no first swap card");
        cardPool->DespawnAll();
        return {};
    }
    // The deck must know its card before the flight starts, because SetupSwapCard reads it from
    // there.
    deck.SetNewSwapCard(*swapCard);
    swapCard->OpenCard(false);

    for (Card* card : placed) {
        CardData& d = card->GetCardData();
        // Closed cards without a fixed value get none during the deal; only those that lie open
        // need one now.
        if (!d.isCardActive && d.isCardOpen) cardPool->SetEmptyCardRandom(*card);
        AddCardFlight(*card, deck);
    }
    AddSwapCardFlight(*swapCard, deck, level);
    return _sequence;
}

void LevelLoader::AddCardFlight(Card& card, SwapDeck& /*deck*/) {
    const CardData& d = card.GetCardData();
    Card* c = &card;
    auto flight =
        Engine::Tween::LocalMove(card.transform(), d.position, FlightTime).OnStart(GetLifetime(), [this, c] {
            // PlaceCard left the card inactive, so it stays out of sight until its own flight
            // begins. Skin and animation are chosen at that moment from the card's current data.
            c->gameObject().SetActive(true);
            CardData& data = c->GetCardData();
            CardSkinSetter* skins = cardPool->SkinSetter();
            if (data.isCardOpen) {
                if (skins) skins->SetCardSkin(*c, false);
                c->PlayAnimation(CardAnimation::DealOpen, [c] { c->Shown(CardShown::Dealt); });
            } else {
                if (skins) {
                    if (data.isCardActive && data.Suit() == Suit::Joker)
                        skins->SetJokerSkin(*c);
                    else
                        skins->SetDefaultSkin(*c);
                }
                c->PlayAnimation(CardAnimation::DealClosed);
            }
            Engine::Tween::LocalRotate(c->transform(), data.rotation, FlightTime);
            PlayDealSound();
        });
    _delay += CardInterval;
    _sequence.Insert(_delay, flight);
}

void LevelLoader::AddSwapCardFlight(Card& swapCard, SwapDeck& deck, const LevelDefinition& level) {
    // LoadNewLevel has already opened this card; closing it here lets it leave the deck face down.
    CloseCard(swapCard);
    swapCard.transform().localRotation = 0;
    Card* c = &swapCard;
    SwapDeck* d = &deck;
    // Worked out now and captured by value, because the callback runs later, when the level
    // reference may no longer be valid.
    const std::int32_t totalSwaps = level.TotalSwaps();
    auto flight = Engine::Tween::Move(swapCard.transform(), deck.SwapCardPosition(), FlightTime)
                      .OnStart(GetLifetime(), [c, d, totalSwaps] {
                          SetupSwapCard(*d, totalSwaps);
                          c->PlayAnimation(CardAnimation::Swap);
                      });
    _delay += CardInterval;
    _sequence.Insert(_delay, flight);
}

void LevelLoader::PlayDealSound() {
    // Also keeps the modulo below from dividing by zero.
    if (cardsSFX.empty()) return;
    // Taking the clips in turn keeps the deal's random draws to the card values alone.
    BoardPorts::PlaySFX(cardsSFX[_sfxIndex++ % cardsSFX.size()]);
}

// Fills both directions of the covering from the one list in the data; ids that match no card are
// ignored. Links are appended and not cleared first, so a second run over the same cards would
// double them.
void LevelLoader::SetTopAndBottomCards(const std::vector<Card*>& cards) {
    for (Card* c : cards) {
        const auto& ids = c->GetCardData().bottomCardsIdList;
        for (Card* other : cards) {
            if (other == c) continue;
            if (std::find(ids.begin(), ids.end(), other->GetCardData().cardID) == ids.end()) continue;
            c->bottomCards.push_back(other);
            other->topCards.push_back(c);
        }
    }
}

// Returns null when the pool has no card object left, and the caller then gives up the deal. A
// fixed value is assigned here, which is why the order of the calls matters.
Card* LevelLoader::PlaceCard(const CardData& cardData, Engine::Vector3 pos) {
    Card* card = cardPool->SpawnEmptyCard(pos);
    if (!card) return nullptr;
    CloseCard(*card);
    card->gameObject().SetActive(false);
    card->SetCardData(cardData);
    card->SetSortingLayer(SpriteLayers::Card);
    if (cardData.isCardActive) cardPool->SetEmptyCard(*card, cardData.cardStats);
    return card;
}

void LevelLoader::CloseCard(Card& card) {
    card.PlayAnimation(CardAnimation::DealClosed);
    card.JumpToAnimationEnd();
}

void LevelLoader::SetupSwapCard(SwapDeck& swapDeck, const LevelDefinition& level) {
    SetupSwapCard(swapDeck, level.TotalSwaps());
}

// Does nothing without a swap card. With swapsRemaining 0 and 30 board cards the total is 22, and
// the counter shows 21.
void LevelLoader::SetupSwapCard(SwapDeck& swapDeck, std::int32_t totalSwaps) {
    if (!swapDeck.swapCard) return;
    Card& swapCard = *swapDeck.swapCard;
    swapCard.SetSortingLayer(SpriteLayers::SwapCard);
    // The first swap card is one of the level's swaps.
    swapDeck.UpdateSwapsNumber(totalSwaps - 1);
    if (CardSkinSetter* skins = swapDeck.cardPool ? swapDeck.cardPool->SkinSetter() : nullptr)
        skins->SetCardSkin(swapCard, false);
}

bool LevelLoader::LoadSavedLevel(GameBoard& gameBoard, const std::vector<CardData>& activeCards,
                                 const std::vector<CardData>& despawnedCards, CardStats savedSwapCard,
                                 std::int32_t swapsRemaining) {
    SwapDeck& deck = *gameBoard.deck;
    try {
        // A restore replaces whatever the pool holds, so the 52 values stay one deck.
        cardPool->DespawnAll();
        cardPool->LoadCardPoolState(activeCards, despawnedCards);
        Card* swapCard = nullptr;
        // The save holds the swap card's value but no pointer, so the first active card with that
        // value is taken. Without a match the throw ends in the handler below.
        for (Card* card : cardPool->ActiveCards)
            if (card->GetCardData().isCardActive && card->GetCardData().cardStats == savedSwapCard) {
                swapCard = card;
                break;
            }
        if (!swapCard) throw std::runtime_error("no card matches the saved swap card");
        if (swapCard->GetCardData().Suit() == Suit::Joker && cardPool->SkinSetter())
            cardPool->SkinSetter()->SetJokerSkin(*swapCard);
        std::vector<Card*> board;
        // The swap card is not part of the board and must stay out of the covering links.
        for (Card* card : cardPool->ActiveCards)
            if (card != swapCard) board.push_back(card);
        SetTopAndBottomCards(board);
        swapCard->OpenCard(false);
        swapCard->transform().SetPosition(deck.SwapCardPosition());
        swapCard->transform().localRotation = 0;
        swapCard->SetSortingLayer(SpriteLayers::SwapCard);
        deck.SetNewSwapCard(*swapCard);
        // The saved number is the counter itself, so nothing is subtracted as in SetupSwapCard.
        deck.UpdateSwapsNumber(swapsRemaining);
        return true;
    } catch (const std::exception& e) {
        // Cards may already be half restored, so the pool is emptied before the caller learns of
        // the failure.
        Log::Error(std::string("loading save failed: ") + e.what());
        cardPool->DespawnAll();
        return false;
    }
}

void LevelLoader::OnDestroy() {
    // The flight callbacks use this loader, so the deal must not go on without it.
    _sequence.Kill(false);
}
