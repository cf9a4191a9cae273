// A simple greedy player plays a shipped three-peaks level (28 cards) to its end on the
// headless backend, through the real Game scene: deal, taps through the input system, draws,
// every flight and animation run frame by frame. Reports whole games per second.
#include <benchmark/benchmark.h>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/level_list.h"
#include "core/swap_deck.h"
#include "platform/services/random_service.h"
#include "scenes/headless_game.h"

namespace {

constexpr std::size_t ClassicCards = 28;

// The first shipped level with the classic 28 cards.
int ClassicLevel(const std::vector<LevelDefinition>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].cards.size() == ClassicCards) return static_cast<int>(i);
    return -1;
}

// The first open card that may be played onto the swap card, in the pool's order.
Card* FirstFittingCard(const GameSceneObjects& scene) {
    const Card* swap = scene.deck->swapCard;
    for (Card* card : scene.cardPool->ActiveCards) {
        if (card == swap) continue;
        const CardData& d = card->GetCardData();
        if (!d.isCardOpen || !card->Interectable()) continue;
        if (GameBoard::IsMoveValid(*card, *swap) || swap->GetCardData().Suit() == Suit::Joker) return card;
    }
    return nullptr;
}

// Plays one game; the number of taps and draws it took.
int PlayOneGame(HeadlessGame& game, int level) {
    game.StartLevel(level);
    game.RunUntilSettled();
    int actions = 0;
    while (!game.result() && actions < 500) {
        const GameSceneObjects& scene = game.scene();
        if (Card* card = FirstFittingCard(scene))
            game.TapCard(*card);
        else if (scene.deck->swapsRemaining > 0)
            game.TapStock();
        else
            break;
        game.RunUntilSettled();
        ++actions;
    }
    return actions;
}

void BM_GreedyClassicLevel(benchmark::State& state) {
    HeadlessGame::Options options;
    options.levels = LoadLevelList(DefaultLevelListPath());
    const int level = ClassicLevel(options.levels);
    if (level < 0) {
        state.SkipWithError("no 28-card level in the shipped list");
        return;
    }
    HeadlessGame game(std::move(options));
    std::uint64_t seed = 0;
    std::int64_t games = 0, won = 0, actions = 0;
    for (auto _ : state) {
        Orvane::Services::RandomService::Current().Seed(++seed);
        actions += PlayOneGame(game, level);
        won += game.result() == "won";
        ++games;
        game.TakeEvents();
        game.TakeLog();
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["won%"] = games ? 100.0 * static_cast<double>(won) / static_cast<double>(games) : 0;
    state.counters["actions/game"] = games ? static_cast<double>(actions) / static_cast<double>(games) : 0;
}
BENCHMARK(BM_GreedyClassicLevel)->Unit(benchmark::kMillisecond);

}  // namespace
