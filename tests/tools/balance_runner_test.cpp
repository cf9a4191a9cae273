#include "tools/balance/balance_runner.h"

#include <gtest/gtest.h>

#include "core/level_list.h"
#include "core/scores_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "support/game_harness.h"
#include "tools/balance/balance_report.h"

namespace {

using Harness::CardSpec;
using Harness::LevelSpec;

std::vector<LevelDefinition> SmallPack() {
    LevelSpec easy;
    easy.cards = {CardSpec(0), CardSpec(1), CardSpec(2).Open().Covers({0}), CardSpec(3).Open().Covers({1})};
    easy.swaps = 20;
    easy.difficulty = 0.9f;
    LevelSpec hard = easy;
    hard.cards.push_back(CardSpec(4).Open());
    hard.cards.push_back(CardSpec(5).Open());
    hard.swaps = 4;
    hard.difficulty = 0;
    return {easy, hard};
}

// The report is the same whatever the number of threads: each game has its own seed and world.
TEST(BalanceRunner, SameSeedSameReportOnAnyNumberOfThreads) {
    const auto levels = SmallPack();
    BalanceSettings one;
    one.games = 24;
    one.seed = 7;
    one.threads = 1;
    BalanceSettings many = one;
    many.threads = 5;
    const auto a = RunBalance(levels, one);
    const auto b = RunBalance(levels, many);
    EXPECT_EQ(BalanceJson(a, one).dump(), BalanceJson(b, many).dump());
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].games, 24);
    EXPECT_GT(a[0].WinRate(), a[1].WinRate());  // more stock and help make the first one easier
    EXPECT_EQ(a[0].unfinished + a[1].unfinished, 0);

    BalanceSettings onlySecond = one;
    onlySecond.level = 1;
    const auto c = RunBalance(levels, onlySecond);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].level, 1);
    EXPECT_EQ(c[0].wins, a[1].wins);  // a level's games do not depend on which others run
}

// A goal met wins the level before its board is cleared: with the pack's goals the shipped first
// goal level is won in fewer plays than without them.
TEST(BalanceRunner, GamesPlayThePacksGoals) {
    const LevelPack pack = LoadLevelPack(DefaultLevelListPath());
    ASSERT_FALSE(pack.goalData.levelGoals.empty());
    const int level = pack.goalData.levelGoals.front().levelTrigger;
    int shorter = 0, longer = 0;
    for (int g = 0; g < 10; ++g) {
        const std::uint64_t seed = BalanceGameSeed(1, level, g);
        const GameOutcome plain = PlayBalanceGame(pack.levels, level, seed);
        const GameOutcome withGoal = PlayBalanceGame(
            pack.levels, level, seed, Engine::HeadlessClock::NextEvent, {nullptr, &pack.goalData});
        shorter += withGoal.won && withGoal.plays < plain.plays;
        longer += plain.won && withGoal.plays > plain.plays;
    }
    EXPECT_GT(shorter, 0);
    EXPECT_EQ(longer, 0);
}

TEST(BalanceRunner, WilsonInterval) {
    struct Case {
        int wins, games;
        double lo, hi;
    };
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1.0},
                          Case{80, 100, 0.7112, 0.8666}}) {
        const auto [lo, hi] = WilsonInterval(c.wins, c.games);
        EXPECT_NEAR(lo, c.lo, 5e-4) << c.wins << "/" << c.games;
        EXPECT_NEAR(hi, c.hi, 5e-4) << c.wins << "/" << c.games;
    }
}

// The suggestion gives the median win exactly three stars and one swap fewer only two, by the
// score keeper's own thresholds.
TEST(BalanceRunner, SuggestedStarsDifficultySplitsWinsAtTheMedian) {
    Engine::World world;
    auto& scores = Engine::GameObject::Create("Scores").AddComponent<ScoresController>();
    for (const int swapsRemaining : {0, 20}) {
        LevelBalance r;
        r.cards = 28;
        r.swapsRemaining = swapsRemaining;
        for (const int stock : {1, 2, 4, 4, 6, 9, 12})
            r.Add(GameOutcome{.won = true, .finished = true, .stockLeft = stock});
        ASSERT_EQ(r.MedianStockAtWin(), 4);
        scores.CalculateStars(28, static_cast<std::int32_t>(swapsRemaining), r.SuggestedStarsDifficulty());
        EXPECT_EQ(scores.StarsOf(2700 + 400), 3) << swapsRemaining;
        EXPECT_EQ(scores.StarsOf(2700 + 300), 2) << swapsRemaining;
    }
}

TEST(BalanceReport, CurveFindingsNameTheStepsTooSteep) {
    auto level = [](int index, int wins, bool hard) {
        LevelBalance r;
        r.level = index;
        r.hard = hard;
        for (int g = 0; g < 100; ++g) r.Add(GameOutcome{.won = g < wins, .finished = true});
        return r;
    };
    const auto findings = CurveFindings({level(0, 90, false), level(1, 60, false), level(2, 75, false),
                                         level(3, 40, true), level(4, 70, false)});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find("level 1 (60.0%) is harder than level 2 (75.0%)"), std::string::npos);
}

}  // namespace
