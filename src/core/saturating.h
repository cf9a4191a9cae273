#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Counts that grow (coins, score, stars, item counts) stop at the ends of the 32-bit range
// instead of overflowing: signed overflow is undefined, and a wrapped wallet would be a debt.
namespace Saturating {

constexpr std::int32_t Clamp(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
    return Clamp(std::int64_t{a} + b);
}

constexpr std::int32_t Multiply(std::int32_t a, std::int32_t b) {
    return Clamp(std::int64_t{a} * b);
}

}  // namespace Saturating
