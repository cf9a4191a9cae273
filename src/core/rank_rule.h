#pragma once
#include <cstdint>

class Card;

// The rank rule: two numbers fit when they differ by one, or are ace and king. GameBoard's
// IsMoveValid forms, the card supply and the automatic player all ask here.
struct RankRule {
    // c: the played card's number, m: the number to match (0 = no value).
    static bool IsMoveValid(std::int32_t clickedNumber, std::int32_t cardToMatchNumber);
    // A joker as the played card fits anything; a joker to match counts as its number (1), so a
    // caller that lets any card onto a joker swap card tests that itself (or asks Fits).
    static bool IsMoveValid(const Card& clickedCard, const Card& cardToMatch);
    // Whether a tap may put `card` onto `swapCard`: the rank rule, and anything goes onto a joker.
    static bool Fits(const Card& card, const Card& swapCard);
};
