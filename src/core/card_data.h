#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

enum class Suit : std::int32_t { Spades = 0, Hearts = 1, Diamonds = 2, Clubs = 3, Joker = 4 };

// The suit's own name, for reports and tools (skins name clubs differently).
constexpr const char* SuitName(Suit s) {
    switch (s) {
        case Suit::Spades:
            return "Spades";
        case Suit::Hearts:
            return "Hearts";
        case Suit::Diamonds:
            return "Diamonds";
        case Suit::Clubs:
            return "Clubs";
        case Suit::Joker:
            return "Joker";
    }
    return "?";
}

// A card's value. Number 1 is the ace, 11..13 jack, queen, king; 0 means no value.
struct CardStats {
    ::Suit suit = ::Suit::Spades;
    std::int32_t cardNumber = 0;

    constexpr bool operator==(const CardStats&) const = default;
};

enum class CardLockStatus : std::int32_t { Unlocked = 0, Key = 1, Lock = 2 };

enum class KeyLockColor : std::int32_t { NoColor = 0, Red = 1, Green = 2, Blue = 3 };

// The colour's own name, for reports and tools (skins name the colours their own way).
constexpr const char* KeyLockColorName(KeyLockColor c) {
    switch (c) {
        case KeyLockColor::NoColor:
            return "NoColor";
        case KeyLockColor::Red:
            return "Red";
        case KeyLockColor::Green:
            return "Green";
        case KeyLockColor::Blue:
            return "Blue";
    }
    return "?";
}

// The state of one card on the board. The same record is the card record of level files and of
// the save; isLocked and isInStorage are never written there.
struct CardData {
    std::int32_t cardID = -1;  // also the drawing order and the dealing order
    bool isCardOpen = false;
    Engine::Vector3 position{};
    float rotation = 0;  // degrees about the screen axis
    bool isFrozen = false;
    bool isLocked = false;     // caught in a spider web
    bool isInStorage = false;  // lies in the storage slot
    CardLockStatus lockStatus = CardLockStatus::Unlocked;
    KeyLockColor keyLockColor = KeyLockColor::NoColor;
    std::vector<std::int32_t> bottomCardsIdList;  // the cards this card lies over
    bool isCardActive = false;                    // the value below has been fixed
    CardStats cardStats{};

    ::Suit Suit() const { return cardStats.suit; }
    void SetSuit(::Suit s) { cardStats.suit = s; }
    std::int32_t CardNumber() const { return cardStats.cardNumber; }
    void SetCardNumber(std::int32_t n) { cardStats.cardNumber = n; }
};
