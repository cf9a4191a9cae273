#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/card_data.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Card;
class CardSkinSetter;
class GameManager;
class SwapDeck;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// The game scene's card objects and the supply of the 52 values not in play. Values are handed
// out late: a blank card gets its value when it opens, a stock card when it is drawn.
class CardPool : public Engine::Component {
public:
    static constexpr int CardObjectsAmount = 54;
    using CardTemplate = std::function<Engine::GameObject&(Engine::Transform* parent)>;

    // Builds one card object (the card's prefab). Defaults to the game's card object.
    CardTemplate cardTemplate;
    CardSkinSetter* skinSetter = nullptr;  // designer-set
    // The deck whose swap card and stored card recycling must leave alone (designer-set).
    SwapDeck* swapDeck = nullptr;

    std::vector<CardStats> InactiveCardsStats;  // the supply; searches take the first match
    std::vector<Card*> ActiveCards;             // board cards in play and the swap card
    std::vector<Card*> DespawnedCards;          // played cards, oldest first, kept for undo

    CardSkinSetter* SkinSetter() const { return skinSetter; }

    // Builds the 54 card objects under the holder and fills the supply.
    void CardPoolSetup(Engine::Transform& cardsHolder, GameManager& gameManager);

    // A shown card without value at the world position pos, appended to ActiveCards; nullptr
    // (error logged) when no object is free and no played card can be recycled. Card records'
    // positions are local to the cards' holder (the board).
    Card* SpawnEmptyCard(Engine::Vector3 pos);
    void SetEmptyCard(Card& card, CardStats cardStats);
    // False (error logged, card left blank) when the supply is empty and nothing can be recycled.
    bool SetEmptyCardRandom(Card& card);
    Card* SpawnCard(CardStats cardStats, Engine::Vector3 pos);
    Card* SpawnRandomCard(Engine::Vector3 pos);

    void Despawn(Card& card, bool addToDespawnedList, bool keepActive);
    void SoftDespawn(Card& card);
    void RestoreCard(Card& card, bool restorePosition);
    void EnqueueCard(Card& card);
    // Recycles up to `amount` of the oldest played cards; returns how many were recycled.
    int ResetDespawnedCards(int amount);
    int ResetDespawnedCards();
    void DespawnAll();

    void LoadCardPoolState(const std::vector<CardData>& activeCards,
                           const std::vector<CardData>& despawnedCards);
    template <typename LevelState>
    void LoadCardPoolState(const LevelState& levelState) {
        LoadCardPoolState(levelState.activeCards, levelState.despawnedCards);
    }

    std::size_t FreeCount() const { return _cards.size(); }

    // While set (by the undo history), a retired joker waits outside the free queue: a move that
    // may still be taken back names it, and it must not be handed out again meanwhile.
    bool holdRetiredJokers = false;
    // Frees the waiting jokers that `stillReferenced` no longer names.
    void ReleaseRetiredJokers(const std::function<bool(const Card&)>& stillReferenced);
    const std::vector<Card*>& RetiredJokers() const { return _retiredJokers; }
    // A uniform index in [0, n) from the card pool's generator.
    static int RandomIndex(int n);

private:
    bool InUseOutsideBoard(const Card& card) const;
    Card* SpawnBoardCard(const CardData& record);
    void CloseAtRest(Card& card);

    std::deque<Card*> _cards;  // free objects
    std::vector<Card*> _retiredJokers;
    Engine::Vector3 _spawnPos{};
};
