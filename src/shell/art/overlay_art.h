#pragma once
#include <optional>
#include <string>

#include "shell/art/art_context.h"

namespace Art {

enum class KeyColor { Red, Green, Blue };

// "Red", "Green", "Blue" as the key and lock overlays are named ("Key_Red", "Lock_Blue").
std::optional<KeyColor> ParseKeyColor(const std::string& name);
Rgba KeyColorRgba(KeyColor c);

// The web is drawn at card size over its card; the key (a round badge) and the padlock (with a
// glow in its colour) fill whatever box their part gives them.
void PaintWebOverlay(Canvas& cv);
void PaintKeyOverlay(Canvas& cv, KeyColor color);
void PaintLockOverlay(Canvas& cv, KeyColor color);
void PaintKeyBadge(Canvas& cv, Rgba color);
void PaintLockBadge(Canvas& cv, Rgba color);
// The key or padlock alone, filling the canvas (icons, badges).
void PaintKeyIcon(Canvas& cv, Rgba color);
void PaintPadlock(Canvas& cv, Rgba color);

}  // namespace Art
