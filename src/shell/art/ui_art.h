#pragma once
#include <string>

#include "shell/art/art_context.h"

namespace Art {

void PaintCoin(Canvas& cv);
void PaintStar(Canvas& cv, bool lit);
// Buttons with a pressed-in lip; labels are drawn over them as text.
void PaintButton(Canvas& cv, Rgba color);
void PaintRoundButton(Canvas& cv, Rgba color);
// The popup panel: radius 24 px at 540 wide, so it follows the screen, not the panel size.
void PaintPanel(Canvas& cv);
void PaintRibbon(Canvas& cv, Rgba color);
void PaintBadge(Canvas& cv, Rgba color);
void PaintPriceTag(Canvas& cv);
void PaintPill(Canvas& cv, Rgba color);
void PaintScoreBarBack(Canvas& cv);
void PaintScoreBarFill(Canvas& cv);
void PaintStarMark(Canvas& cv, bool lit);
void PaintComboArrow(Canvas& cv, bool lit);
void PaintSlot(Canvas& cv);
void PaintGlow(Canvas& cv, Rgba color);
// A ring of soft gold rays around a highlighted button or star; the middle stays clear.
void PaintRays(Canvas& cv);
void PaintTopBar(Canvas& cv);
void PaintBottomBar(Canvas& cv);
void PaintConfetti(Canvas& cv);
// White pictograms: "Undo", "Joker", "Bomb", "Unfreeze", "AddCards", "Settings", "Home",
// "Sound", "SoundOff", "Music", "MusicOff", "Close", "Play", "Replay", "Plus", "Hint", "Lock".
bool PaintIcon(Canvas& cv, const std::string& icon);
bool IsIconName(const std::string& icon);

}  // namespace Art
