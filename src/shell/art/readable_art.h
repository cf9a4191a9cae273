#pragma once
#include "shell/art/art_context.h"

namespace Art {

// Ice over an open card: a clear sheet with a crystalline rim that leaves the rank and suit
// readable through it (a closed card keeps the full frost of PaintIce).
void PaintClearIce(Canvas& cv);
// The primary button deep enough in tone that its white labels read at a glance.
void PaintPrimaryButton(Canvas& cv);

}  // namespace Art
