#pragma once
#include <optional>
#include <string>

#include "shell/art/art_context.h"

namespace Art {

enum class KeyColor { Red, Green, Blue };

// "Red", "Green", "Blue" as the key and lock overlays are named ("Key_Red", "Lock_Blue").
std::optional<KeyColor> ParseKeyColor(const std::string& name);
Rgba KeyColorRgba(KeyColor c);

// Overlays are drawn at card size, over the card they sit on.
void PaintWebOverlay(Canvas& cv);
void PaintKeyOverlay(Canvas& cv, KeyColor color);
void PaintLockOverlay(Canvas& cv, KeyColor color);
// The key or padlock alone, filling the canvas (icons, badges).
void PaintKeyIcon(Canvas& cv, Rgba color);
void PaintPadlock(Canvas& cv, Rgba color);

}  // namespace Art
