// One play from the released tap to the saved player record, on the SQLite preferences store:
// the board's referee, scoring and the level capture in the play's one record write. Also the
// size of "pd" in the middle of a 28-card level and the cost of writing that record alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/level_list.h"
#include "core/swap_deck.h"
#include "persistence/player_data_json.h"
#include "persistence/save_controller.h"
#include "platform/services/player_prefs.h"
#include "platform/services/sqlite_preferences_store.h"
#include "scenes/headless_game.h"

namespace {

std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "peaks-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

int ClassicLevel(const std::vector<LevelDefinition>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].cards.size() == 28) return static_cast<int>(i);
    return 0;
}

Card* FittingCard(const GameSceneObjects& scene) {
    const Card* swap = scene.deck->swapCard;
    for (Card* card : scene.cardPool->ActiveCards) {
        if (card == swap || !card->GetCardData().isCardOpen || !card->Interectable()) continue;
        if (GameBoard::IsMoveValid(*card, *swap)) return card;
    }
    return nullptr;
}

void BM_PlayToSavedRecord(benchmark::State& state) {
    const auto folder = TempFolder();
    {
        HeadlessGame::Options options;
        options.levels = LoadLevelList(DefaultLevelListPath());
        options.dataDir = folder.string();
        options.playerRecord = true;
        HeadlessGame game(std::move(options));
        const int level = ClassicLevel(game.levels());
        game.StartLevel(level);
        game.RunUntilSettled();
        std::size_t pdBytes = 0, samples = 0, plays = 0;
        int playWrites = 0;
        for (auto _ : state) {
            state.PauseTiming();
            Card* card = nullptr;
            // Draw until a card fits; deal again when the level is over.
            while (!(card = FittingCard(game.scene()))) {
                if (game.result() || game.scene().deck->swapsRemaining == 0) {
                    game.StartLevel(level);
                } else {
                    game.TapStock();
                }
                game.RunUntilSettled();
            }
            const int writesBefore = game.saveController()->writes();
            state.ResumeTiming();
            game.TapCard(*card);  // referee, scoring and the record write happen inside the tap
            state.PauseTiming();
            playWrites += game.saveController()->writes() - writesBefore;
            ++plays;
            if (!game.result()) {
                pdBytes += Orvane::Services::PlayerPrefs::GetString(SaveController::PlayerDataKey).size();
                ++samples;
            }
            game.RunUntilSettled();
            state.ResumeTiming();
        }
        if (samples) state.counters["pd_bytes_mid_level"] = static_cast<double>(pdBytes) / samples;
        if (plays) state.counters["writes_per_play"] = static_cast<double>(playWrites) / plays;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayToSavedRecord)->Unit(benchmark::kMicrosecond);

// A mid-level record: 18 cards on the board, 10 played, 40 levels completed.
PlayerData MidLevelRecord() {
    PlayerData data = PlayerData::NewPlayer();
    for (int i = 0; i < 28; ++i) {
        CardData c;
        c.cardID = i;
        c.isCardOpen = i >= 18;
        c.position = {-5.25f + 1.75f * (i % 7), 1.1f * (i / 7), 0};
        c.rotation = 2.5f * (i % 3);
        c.bottomCardsIdList = {i + 1, i + 2};
        c.isCardActive = c.isCardOpen;
        c.cardStats = {static_cast<Suit>(i % 4), 1 + i % 13};
        (i < 18 ? data.saveData.activeCards : data.saveData.despawnedCards).push_back(c);
    }
    data.savedLevel = 2;
    for (int l = 0; l < 40; ++l) data.progressData.LevelCompleted(l, 1 + l % 3);
    return data;
}

// The record write alone: the mid-level record serialised and stored under "pd".
void BM_WriteMidLevelRecord(benchmark::State& state) {
    const auto folder = TempFolder();
    {
        Orvane::Services::SqlitePreferencesStore store(folder / "prefs.db");
        PlayerData data = MidLevelRecord();
        std::size_t bytes = 0;
        for (auto _ : state) {
            ++data.saveData.score;
            const std::string text = SerializePlayerData(data);
            bytes = text.size();
            if (!store.SetString("pd", text)) state.SkipWithError("write failed");
        }
        state.counters["pd_bytes"] = static_cast<double>(bytes);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteMidLevelRecord)->Unit(benchmark::kMicrosecond);

// The text of that record alone, without the store: the part of a play's write spent in JSON.
void BM_SerializeMidLevelRecord(benchmark::State& state) {
    PlayerData data = MidLevelRecord();
    for (auto _ : state) {
        ++data.saveData.score;
        benchmark::DoNotOptimize(SerializePlayerData(data));
    }
}
BENCHMARK(BM_SerializeMidLevelRecord)->Unit(benchmark::kMicrosecond);

// The same record dumped whole, nothing reused: what every write cost before the pieces were kept.
void BM_SerializeMidLevelRecordWhole(benchmark::State& state) {
    PlayerData data = MidLevelRecord();
    for (auto _ : state) {
        ++data.saveData.score;
        benchmark::DoNotOptimize(SerializePlayerDataWhole(data));
    }
}
BENCHMARK(BM_SerializeMidLevelRecordWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
