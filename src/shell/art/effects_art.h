#pragma once
#include "shell/art/art_context.h"

namespace Art {

// The bomb's blast: a hot core in a ring of spikes and sparks.
void PaintExplosion(Canvas& cv);

}  // namespace Art
