/*
 * Checks random numbers at three levels: the raw bit generators against fixed outputs, the seeded
 * generators that RandomService hands out, and the range and evenness of single draws. Tests of
 * the service share the calling thread's RandomService::Current(), whose state outlasts a test, so
 * they seed it before drawing. Draws collects a sequence so that two runs can be compared as a
 * whole, and ExpectUniform counts draws into cells and tests the spread.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/services/random_service.h"

using namespace Orvane::Services;

namespace {

TEST(RandomBitsTest, MatchesThePublishedReferenceOutput) {
    std::uint64_t state = 0;
    EXPECT_EQ(SplitMix64(state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(SplitMix64(state), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(SplitMix64(state), 0x06C45D188009454Full);

    // The first output can be worked by hand from the second word: 2 * 5 = 10, rotated left by 7
    // is 1280, times 9 is 11520. The step then turns that word into 2 ^ (3 ^ 1) = 0, which is why
    // the next output is 0.
    auto g = Xoshiro256::FromState({1, 2, 3, 4});
    const std::uint64_t expected[] = {11520ull, 0ull, 1509978240ull, 1215971899390074240ull};
    for (std::uint64_t e : expected) EXPECT_EQ(g.Next(), e);
}

template <typename Draw>
std::vector<std::int64_t> Draws(Draw draw, int n = 32) {
    std::vector<std::int64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(draw());
    return out;
}

TEST(RandomServiceTest, OneSeedReplaysEveryNamedGenerator) {
    RandomService& r = RandomService::Current();
    auto all = [&] {
        std::vector<std::int64_t> out = Draws([&] { return r.cardPool().Next(52); });
        for (auto v : Draws([&] { return r.shuffle().Next(); })) out.push_back(v);
        // value() is a float, so it is scaled by 2 to the 24th before truncation; 0.5 becomes
        // 8388608. A plain cast would give 0 for anything below 1.
        for (auto v : Draws([&] { return static_cast<std::int64_t>(r.engine().value() * 16777216.f); }))
            out.push_back(v);
        return out;
    };
    r.Seed(1234);
    const auto first = all();
    r.Seed(1234);
    EXPECT_EQ(all(), first);
    EXPECT_EQ(r.seed(), 1234u);
    r.Seed(1235);
    EXPECT_NE(all(), first);
}

TEST(RandomServiceTest, GeneratorsAreIndependentStreams) {
    RandomService& r = RandomService::Current();
    r.Seed(7);
    const auto cardPoolAlone = Draws([&] { return r.cardPool().Next(); });
    r.Seed(7);
    // If the generators shared one state, these 200 draws would shift the cardPool sequence and
    // the comparison below would fail.
    for (int i = 0; i < 100; ++i) r.engine().value(), r.shuffle().Next();  // other draws in between
    EXPECT_EQ(Draws([&] { return r.cardPool().Next(); }), cardPoolAlone);

    r.Seed(7);
    EXPECT_NE(Draws([&] { return r.cardPool().Next(); }), Draws([&] { return r.shuffle().Next(); }));
    EXPECT_NE(RandomService::DeriveSeed(7, "cardPool"), RandomService::DeriveSeed(7, "shuffle"));
}

TEST(RandomServiceTest, ReseedingKeepsTheGeneratorObjectsAndSeedsFromTheGivenClock) {
    RandomService& r = RandomService::Current();
    RandomGenerator* held = &r.cardPool();
    ManualClock clock(1700000000);
    clock.AdvanceSeconds(0.25);
    r.SeedFromClock(clock);
    EXPECT_EQ(&r.cardPool(), held);
    // The seed is the clock in whole milliseconds: 1700000000.25 s gives 1700000000250.
    EXPECT_EQ(r.seed(), 1700000000250u);
    const auto fromClock = Draws([&] { return held->Next(100); });
    r.Seed(1700000000250u);
    EXPECT_EQ(Draws([&] { return held->Next(100); }), fromClock);
}

TEST(RandomServiceTest, EachThreadHasItsOwnGenerators) {
    RandomService::Current().Seed(0);
    const auto here = Draws([] { return RandomService::Current().shuffle().Next(); });
    // Reseeding this thread shows that the new thread neither shares its state nor copies its
    // current seed.
    RandomService::Current().Seed(99);
    std::vector<std::int64_t> there;
    std::thread([&] { there = Draws([] { return RandomService::Current().shuffle().Next(); }); }).join();
    EXPECT_EQ(there, here);  // the other thread still runs from seed 0
}

// Chi-square against uniform over `cells` values: catches a biased or stuck range reduction.
template <typename Draw>
void ExpectUniform(Draw draw, int cells, std::int32_t low) {
    const int n = 60000;
    std::vector<int> counts(static_cast<std::size_t>(cells));
    for (int i = 0; i < n; ++i) {
        const std::int64_t v = draw();
        // These have to be fatal: v - low indexes counts below, and a value out of range would
        // write outside the vector.
        ASSERT_GE(v, low);
        ASSERT_LT(v, low + cells);
        ++counts[static_cast<std::size_t>(v - low)];
    }
    const double expected = static_cast<double>(n) / cells;
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    // The limit grows with the number of cells: 48 for 6 cells. A generator stuck on one of 6
    // values would score 300000.
    EXPECT_LT(chi, 3.0 * cells + 30) << "far from uniform";
}

TEST(RandomGeneratorTest, DrawsStayInTheirRangesUniformly) {
    RandomGenerator g(5);
    ExpectUniform([&] { return g.Next(6); }, 6, 0);
    ExpectUniform([&] { return g.Next(-3, 4); }, 7, -3);
    EXPECT_EQ(g.Next(0), 0);
    EXPECT_EQ(g.Next(9, 9), 9);
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                       hi = std::numeric_limits<std::int32_t>::max();
    std::set<bool> negative;
    for (int i = 0; i < 200; ++i) {
        // The width hi - lo is 4294967295, too large for a signed 32-bit integer, so this range
        // breaks a reduction that subtracts in that type.
        const std::int32_t wide = g.Next(lo, hi);
        EXPECT_LT(wide, hi);
        negative.insert(wide < 0);
        const std::int32_t any = g.Next();
        EXPECT_GE(any, 0);
        EXPECT_LT(any, hi);
        const double d = g.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_EQ(negative.size(), 2u);
}

TEST(RandomGeneratorTest, BadRangesFailNamingTheParameter) {
    RandomGenerator g;
    try {
        g.Next(-1);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "maxValue: must not be negative");
    }
    try {
        g.Next(3, 2);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "minValue: must not be greater than maxValue");
    }
}

TEST(EngineRandomTest, ValueAndRangesKeepTheirBounds) {
    EngineRandom r(11);
    ExpectUniform([&] { return r.Range(2, 7); }, 5, 2);
    // value() may return exactly 1, so the factor stays just under 10: 9.999 truncates to cell 9,
    // whereas 10 would fall outside the ten cells.
    ExpectUniform([&] { return static_cast<std::int64_t>(r.value() * 9.999f); }, 10, 0);
    EXPECT_EQ(r.Range(4, 4), 4);
    // A reversed range gives back its first argument here, while RandomGenerator::Next throws for
    // one.
    EXPECT_EQ(r.Range(4, 1), 4);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.value();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
        const float f = r.Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_EQ(r.Range(3.f, 3.f), 3.f);

    RandomService::Current().Seed(3);
    const float a = Random::value();
    RandomService::Current().Seed(3);
    EXPECT_EQ(RandomService::Current().engine().value(), a);  // the static door is the engine generator
}

}  // namespace
