#pragma once
#include <optional>
#include <string>

#include "shell/art/art_context.h"

namespace Art {

enum class CardSuit { Spades, Hearts, Diamonds, Clubs };

struct CardFace {
    int rank = 1;  // 1 ace .. 13 king
    CardSuit suit = CardSuit::Spades;
    bool frozen = false;
};

// "A_Hearts", "10_Diamonds", "6_Cross" (clubs), "K_Spades_Frozen"; nothing for other names.
std::optional<CardFace> ParseCardSkin(const std::string& name);
std::string CardSkinName(const CardFace& face);

// Card height for a card width: the game's cards are 5:7.
inline float CardHeightFor(float width) {
    return width * 7.f / 5.f;
}
inline float CardCornerRadius(float width) {
    return width * 0.08f;
}

void PaintCardFace(Canvas& cv, const CardFace& face);
void PaintJoker(Canvas& cv, bool frozen);
void PaintCardBack(Canvas& cv, bool frozen);
// The soft shadow under a card; the renderer offsets and grows it while the card is lifted.
void PaintCardShadow(Canvas& cv);
// Ice over a card: the frozen tint with a white crystalline edge; `strength` 1 is full ice.
void PaintIce(Canvas& cv, float strength);

}  // namespace Art
