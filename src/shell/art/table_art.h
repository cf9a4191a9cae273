#pragma once
#include "shell/art/art_context.h"

namespace Art {

// The table: a teal-to-indigo evening sky with a soft light, a faint ridge near the bottom,
// a few stars and a vignette. Drawn at the window's size.
void PaintTable(Canvas& cv);

}  // namespace Art
