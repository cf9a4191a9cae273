#pragma once
#include <cstdint>
#include <optional>

#include "core/card_data.h"

class Card;
class CardPool;
class SwapDeck;

// Decides, with the level's difficulty as probability, whether a newly opened blank continues
// a run from the card just played and whether a drawn stock card fits an open board card.
class DifficultyController {
public:
    DifficultyController(CardPool& cardPool, SwapDeck& swapDeck)
        : _cardPool(&cardPool), _swapDeck(&swapDeck) {}

    float Difficulty() const { return _difficulty; }
    void SetDifficulty(float d) { _difficulty = d; }

    // A run opens at the played card's number before the cards beneath it open.
    void Start(std::int32_t number);
    void Stop();
    // A blank card has just opened: give it its value.
    void SetNewCard(Card& card);
    // The next stock card, spawned at the stock with its value chosen; nullptr when the pool
    // has nothing left to hand out.
    Card* GetBestSwapCard();

    // The supply's first value continuing the run; number 0 when there is none.
    CardStats GetBestCardStats() const;
    // The supply's first value fitting an open board card; number 0 when there is none.
    CardStats GetBestSwapCardStats() const;
    // 14 and above wrap to the ace, 0 and below to the king.
    static std::int32_t ClampCard(std::int32_t n);

    std::int32_t cardNumberBuildup() const { return _cardNumberBuildup; }
    bool goingUp() const { return _goingUp; }

private:
    std::int32_t NextNumber() const;

    float _difficulty = 0;
    std::int32_t _cardNumberBuildup = 0;
    CardPool* _cardPool;
    SwapDeck* _swapDeck;
    bool _goingUp = false;
};
