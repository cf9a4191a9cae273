#pragma once
#include <cstdint>
#include <string_view>

#include "platform/services/random.h"

namespace Orvane::Services {

class Clock;

// The game's named random generators, one set per thread (so simulator games on several threads
// never share draws). They all come from one seed: each generator's own seed is derived from it
// and the generator's name, so tests and the driver replay a game with one number and adding a
// draw to one generator never shifts the others. Play seeds from the clock the app hands over.
// Until seeded, a thread's generators run from seed 0.
//
// Reseeding keeps the generator objects, so references held by components stay valid.
class RandomService {
public:
    static RandomService& Current();

    void Seed(std::uint64_t seed);
    // Time-based seed for play: the clock's current UTC milliseconds.
    void SeedFromClock(const Clock& clock);
    std::uint64_t seed() const { return seed_; }

    // The engine's Random.value / Random.Range (named "engine").
    EngineRandom& engine() { return engine_; }
    // CardPool.Random, which picks values out of the card supply (named "cardPool").
    RandomGenerator& cardPool() { return cardPool_; }
    // The one generator that every ListExtensions::Shuffle call shares (named "shuffle").
    RandomGenerator& shuffle() { return shuffle_; }

    // A generator's seed: splitmix64 of the seed mixed with the FNV-1a hash of the name.
    static std::uint64_t DeriveSeed(std::uint64_t seed, std::string_view name);

private:
    RandomService() { Seed(0); }

    std::uint64_t seed_ = 0;
    EngineRandom engine_;
    RandomGenerator cardPool_;
    RandomGenerator shuffle_;
};

// The engine-level static random functions game code calls, over the current thread's
// RandomService::engine().
struct Random {
    // [0, 1], both ends included.
    static float value() { return RandomService::Current().engine().value(); }
    // [minInclusive, maxExclusive); an empty or reversed range gives minInclusive.
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
        return RandomService::Current().engine().Range(minInclusive, maxExclusive);
    }
    // Both ends included.
    static float Range(float minInclusive, float maxInclusive) {
        return RandomService::Current().engine().Range(minInclusive, maxInclusive);
    }
};

}  // namespace Orvane::Services
