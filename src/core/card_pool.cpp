/*
 * Hands out two things that are tracked apart: card objects, with the free ones queued in _cards,
 * and the values left in InactiveCardsStats. Spawning moves an object from the front of the queue
 * to ActiveCards, and setting a value takes it out of the supply. A played card waits in
 * DespawnedCards with its value, until a shortage recycles the oldest and gives back both object
 * and value. CardPoolSetup has to run first, since spawning only reuses the objects it built.
 */
#include "core/card_pool.h"

#include <algorithm>
#include <string>

#include "core/card.h"
#include "core/card_object.h"
#include "core/card_skin_setter.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/services/log.h"
#include "platform/services/random_service.h"

using Orvane::Services::Log;

namespace {

// Tells whether the card holds a value that is owed to the supply. Jokers are not part of the
// supply, and a cleared isCardActive means the value has already gone back, so it is not returned
// twice.
bool HasValue(const Card& card) {
    const CardData& d = card.GetCardData();
    return d.isCardActive && d.Suit() != Suit::Joker && d.CardNumber() != 0;
}

}  // namespace

void CardPool::CardPoolSetup(Engine::Transform& cardsHolder, GameManager& gameManager) {
    ActiveCards.clear();
    DespawnedCards.clear();
    InactiveCardsStats.clear();
    _cards.clear();
    _retiredJokers.clear();
    _spawnPos = Engine::Vector3::Zero();

    const CardTemplate& make = cardTemplate ? cardTemplate : CardTemplate(&MakeCardObject);
    for (int i = 0; i < CardObjectsAmount; ++i) {
        Engine::GameObject& obj = make(&cardsHolder);
        obj.SetName(std::to_string(i));
        obj.transform().SetPosition(cardsHolder.position());
        obj.transform().SetRotation(0);
        obj.SetActive(false);
        Card* card = obj.GetComponent<Card>();
        if (!card) {
            Log::Error("CardPool: card template has no Card component");
            continue;
        }
        card->Create(gameManager);
        card->SetSkinSetter(skinSetter);
        _cards.push_back(card);
    }
    for (Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades})
        for (std::int32_t n = 1; n <= 13; ++n) InactiveCardsStats.push_back({suit, n});
}

Card* CardPool::SpawnEmptyCard(Engine::Vector3 pos) {
    // Recycling goes through Despawn, which refills _cards. It can still free nothing when the
    // played cards are all in use outside the board, hence the second check.
    if (_cards.empty()) ResetDespawnedCards(5);
    if (_cards.empty()) {
        Log::Error("CardPool: no free card object and no played card to recycle");
        return nullptr;
    }
    Card* card = _cards.front();
    _cards.pop_front();
    card->gameObject().SetActive(true);
    card->ResetSkeletonAnimation();
    ActiveCards.push_back(card);
    card->transform().SetPosition(pos);
    return card;
}

// cardStats must stay a copy: SetEmptyCardRandom passes an element of InactiveCardsStats, and
// after the erase below a reference to it would no longer name that value.
void CardPool::SetEmptyCard(Card& card, CardStats cardStats) {
    if (auto it = std::find(InactiveCardsStats.begin(), InactiveCardsStats.end(), cardStats);
        it != InactiveCardsStats.end())
        InactiveCardsStats.erase(it);
    card.ActivateCard(cardStats);
    if (card.GetCardData().isCardOpen && skinSetter) skinSetter->SetCardSkin(card, false);
    card.SetSortingLayer(SpriteLayers::Card);
}

bool CardPool::SetEmptyCardRandom(Card& card) {
    if (InactiveCardsStats.empty()) ResetDespawnedCards(2);
    if (InactiveCardsStats.empty()) {
        Log::Error("CardPool: no value left in the supply and no played card to recycle");
        return false;
    }
    const int k = RandomIndex(static_cast<int>(InactiveCardsStats.size()));
    SetEmptyCard(card, InactiveCardsStats[k]);
    return true;
}

Card* CardPool::SpawnCard(CardStats cardStats, Engine::Vector3 pos) {
    Card* card = SpawnEmptyCard(pos);
    if (card) SetEmptyCard(*card, cardStats);
    return card;
}

Card* CardPool::SpawnRandomCard(Engine::Vector3 pos) {
    Card* card = SpawnEmptyCard(pos);
    if (card && !SetEmptyCardRandom(*card)) {
        // A card without value must not reach the swap pile: give the object back.
        std::erase(ActiveCards, card);
        card->Despawn(true);
        card->gameObject().SetActive(false);
        EnqueueCard(*card);
        return nullptr;
    }
    return card;
}

// A joker goes to the free queue, or waits in _retiredJokers while holdRetiredJokers is set,
// whatever addToDespawnedList says. Any other card either joins the played list and keeps its
// value, or gives back value and object at once. That last path leaves DespawnedCards alone, so
// ResetDespawnedCards takes the card out of the list first.
void CardPool::Despawn(Card& card, bool addToDespawnedList, bool keepActive) {
    std::erase(ActiveCards, &card);
    card.transform().localRotation = 0;
    CardData& d = card.GetCardData();
    if (d.Suit() == Suit::Joker) {
        if (holdRetiredJokers) {
            if (std::find(_retiredJokers.begin(), _retiredJokers.end(), &card) == _retiredJokers.end())
                _retiredJokers.push_back(&card);
        } else {
            EnqueueCard(card);
        }
        card.gameObject().SetActive(keepActive);
        card.Despawn(!addToDespawnedList);
        return;
    }
    if (addToDespawnedList) {
        // A card taken back from storage is already in the list; it stands there once, as newest.
        std::erase(DespawnedCards, &card);
        DespawnedCards.push_back(&card);
        card.Despawn(false);
    } else {
        // HasValue reads isCardActive, so the value must be returned before the flag is cleared.
        if (HasValue(card)) InactiveCardsStats.push_back(d.cardStats);
        d.isCardActive = false;
        EnqueueCard(card);
        card.Despawn(true);
    }
    card.gameObject().SetActive(keepActive);
}

// Files the card as played but leaves its object, rotation and data as they are, so a shown card
// stays shown. Erasing first keeps it in the list once, as newest.
void CardPool::SoftDespawn(Card& card) {
    std::erase(ActiveCards, &card);
    std::erase(DespawnedCards, &card);
    DespawnedCards.push_back(&card);
}

// Takes back a retired or played card. Its value stayed out of the supply while it waited, so
// nothing is removed there. The card is appended without a search, so it must not be in
// ActiveCards already.
void CardPool::RestoreCard(Card& card, bool restorePosition) {
    std::erase(_retiredJokers, &card);
    if (auto it = std::find(DespawnedCards.begin(), DespawnedCards.end(), &card); it != DespawnedCards.end())
        DespawnedCards.erase(it);
    ActiveCards.push_back(&card);
    card.gameObject().SetActive(true);
    card.OpenCard(false);
    if (restorePosition) card.transform().localPosition = card.GetCardData().position;
}

void CardPool::ReleaseRetiredJokers(const std::function<bool(const Card&)>& stillReferenced) {
    std::erase_if(_retiredJokers, [&](Card* card) {
        if (stillReferenced && stillReferenced(*card)) return false;
        EnqueueCard(*card);
        return true;
    });
}

void CardPool::EnqueueCard(Card& card) {
    // A second entry would let two spawns hand out the same object.
    if (std::find(_cards.begin(), _cards.end(), &card) == _cards.end()) _cards.push_back(&card);
}

bool CardPool::InUseOutsideBoard(const Card& card) const {
    if (card.GetCardData().isInStorage) return true;
    return swapDeck && swapDeck->swapCard == &card;
}

int CardPool::ResetDespawnedCards(int amount) {
    int recycled = 0;
    // The index moves only past a skipped card, because an erase shifts the next one into its
    // place. With A, B and C played, A in storage and amount 2, A is skipped, B and C both go from
    // index 1, and 2 is returned.
    for (std::size_t i = 0; recycled < amount && i < DespawnedCards.size();) {
        Card* card = DespawnedCards[i];
        // The stored card and a card taken back from storage onto the swap pile stay in the
        // played list while they are in use; recycling them would hand out a shown card.
        if (InUseOutsideBoard(*card)) {
            ++i;
            continue;
        }
        DespawnedCards.erase(DespawnedCards.begin() + static_cast<std::ptrdiff_t>(i));
        Despawn(*card, false, false);
        ++recycled;
    }
    return recycled;
}

int CardPool::ResetDespawnedCards() {
    // With 4 played cards and none in use outside the board, the 3 oldest are recycled and the
    // newest stays.
    return DespawnedCards.empty() ? 0 : ResetDespawnedCards(static_cast<int>(DespawnedCards.size()) - 1);
}

// Jokers are freed first so that the last loop, which runs over the free queue, resets them along
// with the cards queued here and those already free. The two lists are cleared only at the end
// because the first loop walks them.
void CardPool::DespawnAll() {
    ReleaseRetiredJokers({});
    for (auto* list : {&ActiveCards, &DespawnedCards}) {
        for (Card* card : *list) {
            if (HasValue(*card)) InactiveCardsStats.push_back(card->GetCardData().cardStats);
            card->GetCardData().isCardActive = false;  // its value is back in the supply
            card->transform().SetPosition(_spawnPos);
            card->SetLayerOrder();
            EnqueueCard(*card);
            card->gameObject().SetActive(false);
        }
    }
    for (Card* card : _cards) {
        card->Despawn(true);
        if (skinSetter) skinSetter->SetDefaultSkin(*card);
        CloseAtRest(*card);
    }
    ActiveCards.clear();
    DespawnedCards.clear();
}

// Starts the closed deal animation and skips to its end, so the card lies closed without being
// seen to move.
void CardPool::CloseAtRest(Card& card) {
    card.PlayAnimation(CardAnimation::DealClosed);
    card.JumpToAnimationEnd();
}

Card* CardPool::SpawnBoardCard(const CardData& record) {
    Card* card = SpawnEmptyCard(_spawnPos);
    if (!card) return nullptr;
    card->transform().localPosition = record.position;  // records are laid out on the board
    card->SetCardData(record);
    return card;
}

// Adds saved cards to the pool without clearing it first. A value set here leaves the supply, so
// it cannot be drawn again; a blank active record takes none. Running out of objects ends the
// whole load.
void CardPool::LoadCardPoolState(const std::vector<CardData>& activeCards,
                                 const std::vector<CardData>& despawnedCards) {
    for (const CardData& record : activeCards) {
        Card* card = SpawnBoardCard(record);
        if (!card) return;
        if (record.isCardActive) SetEmptyCard(*card, record.cardStats);
        card->transform().localRotation = record.rotation;
        if (record.isCardOpen) {
            card->OpenCard(false);
            card->Shown(CardShown::Restored);
            continue;
        }
        if (record.isCardActive && record.cardStats.suit == Suit::Joker) {
            if (skinSetter) skinSetter->SetJokerSkin(*card);
        } else {
            card->CloseCard(true);
            if (skinSetter) skinSetter->SetDefaultSkin(*card);
        }
        CloseAtRest(*card);
    }
    for (const CardData& record : despawnedCards) {
        Card* card = SpawnBoardCard(record);
        if (!card) return;
        SetEmptyCard(*card, record.cardStats);
        // The spawn put the card in ActiveCards. For a card with a suit this moves it to the
        // played list, and following the record order keeps the oldest first.
        Despawn(*card, true, false);
    }
}

int CardPool::RandomIndex(int n) {
    return Orvane::Services::RandomService::Current().cardPool().Next(n);
}
