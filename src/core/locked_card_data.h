#pragma once
#include <cstdint>

class Card;

// A web-caught card and the plays left until the web lets it go.
struct LockedCardData {
    LockedCardData(Card* c, std::int32_t turns) : card(c), turnsRemaining(turns) {}
    Card* card;
    std::int32_t turnsRemaining;
};
