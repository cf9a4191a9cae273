// The floor under the balance simulator: the 28-card level's layout and the rank rule on plain
// arrays, played by the balance player's choice (the fitting open card that uncovers most, else
// a draw) from the seeds the simulator uses. No scene, no tweens: what a rules model that the
// scene only presented would cost. The deal is a plain shuffle (the game's deal also leans on
// the level's difficulty), so the games are alike, not the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

#include "core/level_list.h"
#include "core/rank_rule.h"
#include "tools/balance/balance_runner.h"

namespace {

constexpr std::size_t MaxCards = LevelDefinition::MaxCards;

struct Layout {
    int cards = 0;
    int swaps = 0;
    std::array<std::vector<int>, MaxCards> below{};  // indices of the cards each card lies over
    std::array<int, MaxCards> covers{};              // how many cards lie over each card at the deal
};

Layout LayoutOf(const LevelDefinition& level) {
    Layout l;
    l.cards = static_cast<int>(level.cards.size());
    l.swaps = level.TotalSwaps();
    auto indexOf = [&](std::int32_t id) {
        for (int i = 0; i < l.cards; ++i)
            if (level.cards[static_cast<std::size_t>(i)].cardID == id) return i;
        return -1;
    };
    for (int i = 0; i < l.cards; ++i)
        for (std::int32_t id : level.cards[static_cast<std::size_t>(i)].bottomCardsIdList)
            if (const int b = indexOf(id); b >= 0) {
                l.below[static_cast<std::size_t>(i)].push_back(b);
                ++l.covers[static_cast<std::size_t>(b)];
            }
    return l;
}

struct Outcome {
    bool won = false;
    int plays = 0, draws = 0;
};

Outcome Play(const Layout& l, std::uint64_t seed) {
    std::array<int, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0);
    std::mt19937_64 rng(seed);
    std::shuffle(deck.begin(), deck.end(), rng);
    std::array<int, MaxCards> value{}, covers = l.covers;
    std::array<bool, MaxCards> gone{};
    for (int i = 0; i < l.cards; ++i)
        value[static_cast<std::size_t>(i)] = deck[static_cast<std::size_t>(i)] % 13 + 1;
    int next = l.cards, stock = l.swaps, left = l.cards;
    int swap = deck[static_cast<std::size_t>(next++)] % 13 + 1;
    --stock;
    Outcome o;
    while (left > 0) {
        int best = -1, bestFreed = -1;
        for (int i = 0; i < l.cards; ++i) {
            const auto c = static_cast<std::size_t>(i);
            if (gone[c] || covers[c] > 0 || !RankRule::IsMoveValid(value[c], swap)) continue;
            int freed = 0;
            for (int b : l.below[c]) freed += covers[static_cast<std::size_t>(b)] == 1;
            if (freed > bestFreed) {
                best = i;
                bestFreed = freed;
            }
        }
        if (best >= 0) {
            const auto c = static_cast<std::size_t>(best);
            gone[c] = true;
            for (int b : l.below[c]) --covers[static_cast<std::size_t>(b)];
            swap = value[c];
            --left;
            ++o.plays;
        } else if (stock > 0 && next < 52) {
            swap = deck[static_cast<std::size_t>(next++)] % 13 + 1;
            --stock;
            ++o.draws;
        } else {
            break;
        }
    }
    o.won = left == 0;
    return o;
}

void BM_BareRulesClassic(benchmark::State& state) {
    const std::vector<LevelDefinition> levels = LoadLevelList(DefaultLevelListPath());
    const auto it =
        std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l.cards.size() == 28; });
    if (it == levels.end()) {
        state.SkipWithError("no 28-card level in the shipped list");
        return;
    }
    const int level = static_cast<int>(it - levels.begin());
    const Layout layout = LayoutOf(*it);
    int game = 0, wins = 0;
    for (auto _ : state) {
        const Outcome o = Play(layout, BalanceGameSeed(1, level, game++));
        wins += o.won;
        benchmark::DoNotOptimize(o);
    }
    state.counters["games/s/core"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["won%"] = game ? 100.0 * wins / game : 0;
}
BENCHMARK(BM_BareRulesClassic);

}  // namespace
