#pragma once
#include <optional>
#include <string>

#include "shell/art/art_context.h"

namespace Art {

// The spider hanging on its thread, eight legs round a dark body with a gold mark.
void PaintSpider(Canvas& cv);
// A web over a card with the moves it still holds the card in a badge at the top.
void PaintCountedWeb(Canvas& cv, int moves);
// A wrapped present with a gold bow.
void PaintGift(Canvas& cv);
// The goal counter's backing pill.
void PaintGoalPanel(Canvas& cv);
// The character's speech bubble, its tail toward the character on the right.
void PaintSpeechBox(Canvas& cv);
// The unfreeze booster's dimming veil.
void PaintVeil(Canvas& cv);

// "Spiderweb_3" -> 3.
std::optional<int> ParseCountedWeb(const std::string& name);

}  // namespace Art
