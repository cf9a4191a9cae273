#include <gtest/gtest.h>

#include "core/level_list.h"
#include "tools/balance/balance_runner.h"

namespace {

// Jumping from event to event plays every game as the fixed 1/60 s frames do: the same taps,
// draws, score, stars and stock left, won or lost alike. Every shipped level, several seeds each
// (bench_clock_equivalence plays ten thousand games the same way).
TEST(BalanceClock, NextEventClockPlaysTheSameGamesAsFixedFrames) {
    const std::vector<LevelDefinition> levels = LoadLevelList(DefaultLevelListPath());
    ASSERT_FALSE(levels.empty());
    const int games = static_cast<int>(levels.size()) * 6;
    const auto differing = CompareClocks(levels, games, 11);
    for (const auto& [level, game] : differing) ADD_FAILURE() << "level " << level << " game " << game;
    EXPECT_TRUE(differing.empty());
}

}  // namespace
