/*
 * Pairs two integers; equality respects order, so (1, 2) differs from (2, 1).
 */
#pragma once
#include <cstdint>

struct IntPair {
    std::int32_t First = 0;
    std::int32_t Second = 0;
    constexpr bool operator==(const IntPair&) const = default;
};
