/*
 * Gives each thread its own generators, all seeded from one number: Seed runs that number through
 * DeriveSeed once per generator name and reseeds each generator in place.
 */
#include "platform/services/random_service.h"

#include "platform/services/clock.h"

namespace Orvane::Services {

RandomService& RandomService::Current() {
    thread_local RandomService service;
    return service;
}

std::uint64_t RandomService::DeriveSeed(std::uint64_t seed, std::string_view name) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    // Bytes are read unsigned, so one above 0x7F is not sign-extended into the hash's high bits.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    std::uint64_t state = seed ^ hash;
    return SplitMix64(state);
}

void RandomService::Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.Reseed(DeriveSeed(seed, "engine"));
    cardPool_.Reseed(DeriveSeed(seed, "cardPool"));
    shuffle_.Reseed(DeriveSeed(seed, "shuffle"));
}

void RandomService::SeedFromClock(const Clock& clock) {
    Seed(static_cast<std::uint64_t>(clock.UtcNowMilliseconds()));
}

}  // namespace Orvane::Services
