#pragma once
#include <utility>
#include <vector>

#include "platform/services/random_service.h"

// In-place shuffles for the game's lists (mission triggers and the like). Every caller draws from
// the one shared shuffle generator, so a seeded game shuffles the same way on every run.
struct ListExtensions {
    // For n from the size down to 2: k uniform in [0, n), swap elements k and n - 1.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, Orvane::Services::RandomService::Current().shuffle());
    }
    template <typename T>
    static void Shuffle(std::vector<T>& list, Orvane::Services::RandomGenerator& rng) {
        for (auto n = static_cast<std::int32_t>(list.size()); n > 1; --n) {
            const std::int32_t k = rng.Next(n);
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }
};
