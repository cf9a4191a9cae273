#pragma once
#include <cstdint>

struct MathExtensions {
    // Rounds to the nearest multiple of `nearest`, halves upward for positive numbers.
    // Throws std::out_of_range naming `nearest` unless it is a positive multiple of 10.
    static std::int32_t Round(std::int32_t i, std::int32_t nearest);
};
