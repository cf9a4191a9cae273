/*
 * Pins the shuffle down to its exact draws, then checks what any shuffle owes its callers: nothing
 * lost, the same order for the same seed, and every order reachable. The generator is shared
 * state, so each test seeds it before its first shuffle.
 */
#include "core/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using Orvane::Services::RandomGenerator;
using Orvane::Services::RandomService;

namespace {

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ListExtensionsTest, ShuffleSwapsEachLastSlotWithADrawFromTheSharedGenerator) {
    // The same walk by hand: for n = size..2, k = Next(n), swap k and n - 1.
    RandomGenerator reference(RandomService::DeriveSeed(77, "shuffle"));
    // Ten items take nine draws, for n from 10 down to 2.
    std::vector<int> expected = Iota(10);
    for (int n = 10; n >= 2; --n)
        std::swap(expected[static_cast<std::size_t>(reference.Next(n))], expected[n - 1]);

    // Must use the same 77 as the reference, whose seed is derived from it under the name
    // "shuffle".
    RandomService::Current().Seed(77);
    std::vector<int> list = Iota(10);
    ListExtensions::Shuffle(list);
    EXPECT_EQ(list, expected);
    // Guards against a seed whose draws happen to leave the list in order.
    EXPECT_NE(list, Iota(10));
}

TEST(ListExtensionsTest, ShuffleIsAReplayablePermutation) {
    for (int size : {0, 1, 2, 13, 52}) {
        RandomService::Current().Seed(5);
        std::vector<int> a = Iota(size);
        ListExtensions::Shuffle(a);
        // Sorting a copy back to 0..size-1 shows that no item was lost or doubled; sizes 0 and 1
        // cover lists with nothing to swap.
        std::vector<int> sorted = a;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Iota(size)) << size;

        RandomService::Current().Seed(5);
        std::vector<int> b = Iota(size);
        ListExtensions::Shuffle(b);
        EXPECT_EQ(a, b) << size;
    }
    // Callers share one generator: a second shuffle continues the stream instead of repeating it.
    RandomService::Current().Seed(5);
    std::vector<int> first = Iota(20), second = Iota(20);
    ListExtensions::Shuffle(first);
    ListExtensions::Shuffle(second);
    EXPECT_NE(first, second);

    // Compared after sorting, as the order depends on how far the stream has run.
    std::vector<std::string> words{"a", "b", "c"};
    ListExtensions::Shuffle(words);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c"}));
}

// Three items have 3! = 6 orders, about 100 hits each in 600 tries if they come up evenly. The
// fixed seed makes the outcome the same on every run.
TEST(ListExtensionsTest, EveryOrderOfThreeComesUp) {
    RandomService::Current().Seed(1);
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v = Iota(3);
        ListExtensions::Shuffle(v);
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
