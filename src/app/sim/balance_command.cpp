/*
 * Plays levels in bulk and prints how they went. The options fill a BalanceSettings, the level
 * list adds the levels with their spider and goal data, RunBalance does the playing, and one of
 * three formatters prints the results. The report goes to standard output, errors and timing to
 * standard error, so a redirected report holds nothing else. The exit code is 0 on success, 1 when
 * the level list cannot be loaded and 2 for a bad command line.
 */
#include <chrono>
#include <cstdio>
#include <string>

#include "app/sim/command_line.h"
#include "app/sim/subcommands.h"
#include "core/level_list.h"
#include "tools/balance/balance_report.h"
#include "tools/balance/balance_runner.h"

namespace {

// The text is itself a format string, so a literal percent sign has to be doubled, as in "95%%".
void PrintBalanceUsage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: peaks-sim balance [--levels FILE] [--level L] [--games N] [--seed S] [--threads T]\n"
        "                         [--json | --markdown]\n\n"
        "Plays every level (or one) N times with the automatic player on the headless Game scene and\n"
        "prints per level: win rate with its 95%% (Wilson) interval, mean stars and stock left at a\n"
        "win, mean score, the share of three-star wins. The player plays a fitting card when it has\n"
        "one (the one that uncovers most), otherwise takes the stored card back when it fits, thaws a\n"
        "fitting frozen card, parks the swap card in an empty storage slot, or draws; no paid boosters.\n"
        "Levels are played in parallel on all cores; the same seed gives the same output.\n\n"
        "  --levels FILE  level list (default: the shipped assets/levels/levels.json)\n"
        "  --level L      only level L (0-based index)\n"
        "  --games N      games per level (default 200)\n"
        "  --seed S       seed of the games (default 1)\n"
        "  --threads T    worker threads (default: one per core); the output does not depend on it\n"
        "  --json         one JSON object, with a suggested starsDifficulty per level\n"
        "  --markdown     the report as committed in docs/balance.md\n");
}

}  // namespace

int RunBalanceCommand(int argc, char** argv) {
    CommandLine args("balance", argc, argv);
    BalanceSettings settings;
    std::string levelsPath;
    bool json = false, markdown = false;
    while (args.Next()) {
        if (args.IsHelp()) {
            PrintBalanceUsage(stdout);
            return 0;
        } else if (args.Is("--levels")) {
            auto v = args.Value("a file");
            if (!v) return 2;
            levelsPath = *v;
        } else if (args.Is("--level")) {
            // A rough bound, because the number of levels is unknown until the list is loaded; the
            // exact check follows the load.
            auto v = args.Number<int>("a level index", 0, 100000);
            if (!v) return 2;
            settings.level = *v;
        } else if (args.Is("--games")) {
            auto v = args.Number<int>("a number of games from 1 to 1000000", 1, 1000000);
            if (!v) return 2;
            settings.games = *v;
        } else if (args.Is("--seed")) {
            auto v = args.Number<std::uint64_t>("a non-negative integer", 0, UINT64_MAX);
            if (!v) return 2;
            settings.seed = *v;
        } else if (args.Is("--threads")) {
            auto v = args.Number<int>("a number of threads from 1 to 1024", 1, 1024);
            if (!v) return 2;
            settings.threads = *v;
        } else if (args.Is("--json")) {
            json = true;
        } else if (args.Is("--markdown")) {
            markdown = true;
        } else {
            args.Unknown();
            return 2;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (json && markdown) {
        args.Fail("--json and --markdown exclude each other");
        return 2;
    }
    if (levelsPath.empty()) levelsPath = DefaultLevelListPath();
    std::vector<LevelDefinition> levels;
    try {
        LevelPack pack = LoadLevelPack(levelsPath);
        levels = std::move(pack.levels);
        // A pack without spider data plays with the default values.
        settings.spiderData = pack.spiderData.value_or(SpiderData{});
        settings.goalData = std::move(pack.goalData);
    } catch (const Orvane::Services::JsonRecordError& e) {
        args.Fail(e.what());
        return 1;
    }
    // The signed cast keeps the comparison between ints. With 12 levels, 11 passes and 12 is
    // refused as "out of range 0..11".
    if (settings.level && *settings.level >= static_cast<int>(levels.size())) {
        args.Fail("level " + std::to_string(*settings.level) + " out of range 0.." +
                  std::to_string(static_cast<int>(levels.size()) - 1));
        return 2;
    }

    // A steady clock, so a change of the system time during a long run cannot distort the
    // duration.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<LevelBalance> results = RunBalance(levels, settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The JSON dump ends without a line break, so one is added here. The reports are passed
    // through "%s" because a percent sign in them would otherwise be read as a format.
    if (json)
        std::printf("%s\n", BalanceJson(results, settings).dump(2).c_str());
    else if (markdown)
        std::printf("%s", BalanceMarkdown(results, settings, levelsPath).c_str());
    else
        std::printf("%s", BalanceTable(results, settings).c_str());
    // Timing varies from run to run, so it stays off the report.
    long long games = 0;
    // Summed from the results rather than from the settings, so the count is right for one level
    // as well as for the whole list.
    for (const auto& r : results) games += r.games;
    std::fprintf(stderr, "peaks-sim balance: %lld games in %.1f s\n", games, seconds);
    return 0;
}
