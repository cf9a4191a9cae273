/*
 * Compares card numbers with wraparound between 1 and 13; jokers are settled by suit before the
 * numbers count.
 */
#include "core/rank_rule.h"

#include "core/card.h"

bool RankRule::IsMoveValid(std::int32_t c, std::int32_t m) {
    // An ace also accepts 0, while a king takes 12 or 1 but not 14.
    if (c == 1) return m == 0 || m == 2 || m == 13;
    if (c == 13) return m == 1 || m == 12;
    return m == c - 1 || m == c + 1;
}

bool RankRule::IsMoveValid(const Card& clickedCard, const Card& cardToMatch) {
    if (clickedCard.GetCardData().Suit() == Suit::Joker) return true;
    return IsMoveValid(clickedCard.GetCardData().CardNumber(), cardToMatch.GetCardData().CardNumber());
}

bool RankRule::Fits(const Card& card, const Card& swapCard) {
    return IsMoveValid(card, swapCard) || swapCard.GetCardData().Suit() == Suit::Joker;
}
