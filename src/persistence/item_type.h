#pragma once
#include "core/item_type.h"
