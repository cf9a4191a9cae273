/*
 * Turns a seed into 64-bit draws and shapes them into bounded integers, doubles and floats. Reseed
 * fills the state through SplitMix64, Next advances it, and Below maps draws onto a range for both
 * generator classes. Adding, removing or reordering draws changes the results that follow for the
 * same seed.
 */
#include "platform/services/random.h"

#include <stdexcept>

namespace Orvane::Services {
namespace {
constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Xoshiro256 Xoshiro256::FromState(const std::array<std::uint64_t, 4>& state) {
    Xoshiro256 g;
    g.s_ = state;
    return g;
}

void Xoshiro256::Reseed(std::uint64_t seed) {
    // SplitMix64 advances the local copy of seed on each pass, so the four words come from
    // successive steps.
    for (auto& word : s_) word = SplitMix64(seed);
}

std::uint64_t Xoshiro256::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// For n = 10 the threshold is 2^64 mod 10 = 6: draws 0 to 5 are repeated, and the count of
// accepted values is a multiple of 10. A power of two gives threshold 0 and no repeats.
std::uint64_t Xoshiro256::Below(std::uint64_t n) {
    // Draws under `threshold` would make the low residues more likely; redraw them.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t r = Next();
        if (r >= threshold) return r % n;
    }
}

std::int32_t RandomGenerator::Next() {
    return static_cast<std::int32_t>(bits_.Below(2147483647u));
}

std::int32_t RandomGenerator::Next(std::int32_t maxValue) {
    if (maxValue < 0) throw std::out_of_range("maxValue: must not be negative");
    // Below takes a remainder by n, so 0 must be answered here; the state does not advance.
    if (maxValue == 0) return 0;
    return static_cast<std::int32_t>(bits_.Below(static_cast<std::uint64_t>(maxValue)));
}

std::int32_t RandomGenerator::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) throw std::out_of_range("minValue: must not be greater than maxValue");
    // Widened first because the span can exceed 32 bits: -2147483648 to 2147483647 gives
    // 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    if (span == 0) return minValue;
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(bits_.Below(span)));
}

double RandomGenerator::NextDouble() {
    // Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(bits_.Next() >> 11) * 0x1.0p-53;
}

float EngineRandom::value() {
    // A float holds every integer up to 2^24 exactly, so no step is rounded; steps + 1 makes 1.0
    // reachable.
    constexpr std::uint64_t steps = 1u << 24;
    return static_cast<float>(bits_.Below(steps + 1)) / static_cast<float>(steps);
}

std::int32_t EngineRandom::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(bits_.Below(span)));
}

float EngineRandom::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace Orvane::Services
