// Cost of one save: the player record ("pd", about 20 KB) rewritten in the SQLite preferences file,
// and of opening that file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/services/sqlite_preferences_store.h"

namespace {

void BM_SqliteSetString20KB(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "peaks-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        Orvane::Services::SqlitePreferencesStore store(folder / "prefs.db");
        if (!store.ok()) state.SkipWithError(store.error().c_str());
        std::string record(20 * 1024, 'x');
        std::size_t i = 0;
        for (auto _ : state) {
            record[i++ % record.size()] ^= 1;  // a different record each time, as in play
            if (!store.SetString("pd", record)) state.SkipWithError("write failed");
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(record.size()));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SqliteSetString20KB)->Unit(benchmark::kMicrosecond);

// Cost of opening the file at start-up, which reads every page once to find a damaged file.
void BM_SqliteOpenPlayerStore(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "peaks-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    {
        Orvane::Services::SqlitePreferencesStore store(folder / "prefs.db");
        store.SetString("pd", std::string(20 * 1024, 'x'));
        for (int i = 0; i < 30; ++i) store.SetInt("flag" + std::to_string(i), 1);
    }
    for (auto _ : state) {
        Orvane::Services::SqlitePreferencesStore store(folder / "prefs.db");
        if (!store.ok()) state.SkipWithError(store.error().c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SqliteOpenPlayerStore)->Unit(benchmark::kMicrosecond);

}  // namespace
