#pragma once
#include <array>
#include <cstdint>

namespace Orvane::Services {

// xoshiro256** seeded through splitmix64: a small, well-studied generator whose output is the
// same on every platform and standard library, so a seed replays the same game everywhere.
class Xoshiro256 {
public:
    explicit Xoshiro256(std::uint64_t seed = 0) { Reseed(seed); }
    // A generator in exactly this state (checks against the published reference output).
    static Xoshiro256 FromState(const std::array<std::uint64_t, 4>& state);
    void Reseed(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform in [0, n); n must be at least 1. Rejection sampling, so no modulo bias.
    std::uint64_t Below(std::uint64_t n);

private:
    std::array<std::uint64_t, 4> s_;
};

// One step of splitmix64; also what seeds are mixed with.
std::uint64_t SplitMix64(std::uint64_t& state);

// The general-purpose generator the game's code creates and shares (the card pool's and the
// shuffle's): integer draws in half-open ranges and doubles in [0, 1).
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : bits_(seed) {}
    void Reseed(std::uint64_t seed) { bits_.Reseed(seed); }

    // [0, 2147483647).
    std::int32_t Next();
    // [0, maxValue); 0 when maxValue is 0. Throws std::out_of_range naming "maxValue" when negative.
    std::int32_t Next(std::int32_t maxValue);
    // [minValue, maxValue); minValue when they are equal. Throws std::out_of_range naming
    // "minValue" when minValue > maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // [0, 1), 53 random bits.
    double NextDouble();

private:
    Xoshiro256 bits_;
};

// The engine's global random numbers (what game code reads as Random.value and Random.Range).
class EngineRandom {
public:
    explicit EngineRandom(std::uint64_t seed = 0) : bits_(seed) {}
    void Reseed(std::uint64_t seed) { bits_.Reseed(seed); }

    // [0, 1], both ends included: k / 2^24 for k uniform in 0..2^24.
    float value();
    // [minInclusive, maxExclusive); an empty or reversed range gives minInclusive.
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
    // min + (max - min) * value(): both ends included.
    float Range(float minInclusive, float maxInclusive);

private:
    Xoshiro256 bits_;
};

}  // namespace Orvane::Services
