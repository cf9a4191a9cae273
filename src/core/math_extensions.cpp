#include "core/math_extensions.h"

#include <cstdint>
#include <stdexcept>

std::int32_t MathExtensions::Round(std::int32_t i, std::int32_t nearest) {
    if (nearest <= 0 || nearest % 10 != 0)
        throw std::out_of_range("nearest: Must round to a positive multiple of 10");
    // In 64 bits: near the int range's ends the halfway step would overflow. A result past the
    // top of the range steps down to the largest multiple that fits.
    const std::int64_t step = nearest;
    std::int64_t r = ((static_cast<std::int64_t>(i) + step * 5 / 10) / step) * step;
    if (r > INT32_MAX) r -= step;
    return static_cast<std::int32_t>(r);
}
