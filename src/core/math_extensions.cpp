#include "core/math_extensions.h"

#include <stdexcept>

std::int32_t MathExtensions::Round(std::int32_t i, std::int32_t nearest) {
    if (nearest <= 0 || nearest % 10 != 0)
        throw std::out_of_range("nearest: Must round to a positive multiple of 10");
    return ((i + nearest * 5 / 10) / nearest) * nearest;
}
