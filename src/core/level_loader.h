#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/card_data.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/sequence.h"

class Card;
class CardPool;
class CardSkinSetter;
class GameBoard;
class GameManager;
class SwapDeck;
struct LevelDefinition;

// Turns a level definition into a dealt board: places the cards, computes who covers whom,
// makes the first swap card, fixes the values known at once and deals the cards in an animated
// sequence. Also rebuilds a board from a saved level snapshot.
class LevelLoader : public Engine::Component {
public:
    static constexpr float FirstCardDelay = 0.5f;  // before the first card flies
    static constexpr float CardInterval = 0.07f;   // between two cards' flights
    static constexpr float FlightTime = 0.5f;      // one card's flight

    CardPool* cardPool = nullptr;          // designer-set
    CardSkinSetter* skinSetter = nullptr;  // designer-set
    std::vector<std::string> cardsSFX = {"deal_1", "deal_2", "deal_3"};
    // The camera units a deal uses; unset, the level's own cameraUnitsSize. Asked before any
    // card is placed, so every flight aims at the final layout.
    std::function<float(const LevelDefinition&)> cameraUnits;

    // Starts the deal; the returned sequence is the deal's timeline (empty when the board could
    // not be set up; the error is logged).
    Engine::Sequence LoadNewLevel(GameBoard& gameBoard, const LevelDefinition& levelDefinition);
    static void SetTopAndBottomCards(const std::vector<Card*>& cards);
    Card* PlaceCard(const CardData& cardData, Engine::Vector3 pos);
    static void CloseCard(Card& card);
    static void SetupSwapCard(SwapDeck& swapDeck, const LevelDefinition& levelDefinition);
    bool LoadSavedLevel(GameBoard& gameBoard, const std::vector<CardData>& activeCards,
                        const std::vector<CardData>& despawnedCards, CardStats swapCard,
                        std::int32_t swapsRemaining);

    const Engine::Sequence& sequence() const { return _sequence; }

protected:
    void OnDestroy() override;

private:
    static void SetupSwapCard(SwapDeck& swapDeck, std::int32_t totalSwaps);
    void AddCardFlight(Card& card, SwapDeck& deck);
    void AddSwapCardFlight(Card& swapCard, SwapDeck& deck, const LevelDefinition& level);
    void PlayDealSound();

    Engine::Sequence _sequence;
    float _delay = 0;
    std::size_t _sfxIndex = 0;
};
