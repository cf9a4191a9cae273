#pragma once
// The level snapshot is the level driver's own record; the player record holds it.
#include "core/save_data.h"
