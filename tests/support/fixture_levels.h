#pragma once
// Small levels that several tests of undo and saving share.
#include "support/game_harness.h"

namespace Harness {

inline constexpr CardStats AceOfClubs{Suit::Clubs, 1};

// Card 1 covers 2 and 3; 4 and 5 lie open beside them. The swap card is the ace of clubs.
inline LevelDefinition Covering() {
    LevelSpec l;
    l.cards = {CardSpec(1).At(0, 3).Open().Covers({2, 3}).Value(Suit::Hearts, 2),
               CardSpec(2).At(-1, 1).Value(Suit::Spades, 7), CardSpec(3).At(1, 1).Value(Suit::Diamonds, 9),
               CardSpec(4).At(-5, 3).Open().Value(Suit::Spades, 12),
               CardSpec(5).At(5, 3).Open().Value(Suit::Diamonds, 4)};
    l.swaps = 6;
    l.startSwapCard = AceOfClubs;
    return l;
}

}  // namespace Harness
