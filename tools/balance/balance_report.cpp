/*
 * Turns the per-level statistics of a balance run into a text table, JSON or Markdown, and checks
 * how the win rate moves from level to level. The three writers read the same LevelBalance values
 * and derive their rates through its methods, so they agree up to rounding. BalanceMarkdown also
 * prints what CurveFindings returns, which expects the results in level order. Nothing here plays
 * games or writes to disk; the callers get strings and JSON values.
 */
#include "tools/balance/balance_report.h"

#include <cmath>
#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

// The values go to snprintf as C varargs, so each must match its specifier exactly and strings
// must be passed as c_str(). Output beyond 255 characters is cut off.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Four decimals: enough for a report, and the same text for the same games.
double Rounded(double v) {
    // For example 0.123456 becomes 1234.56, rounds to 1235 and comes back as 0.1235.
    return std::round(v * 10000) / 10000;
}

// Slot 3 of winsByStars holds the three-star wins; a level without wins gives 0 instead of a
// division by zero.
double ThreeStarShare(const LevelBalance& r) {
    return r.wins ? static_cast<double>(r.winsByStars[3]) / r.wins : 0;
}

// Each flag brings its own leading space, as in " hard unfinished:3", so the row formats put no
// space before it and a level without flags adds nothing.
std::string Flags(const LevelBalance& r) {
    std::string flags;
    if (r.hard) flags += " hard";
    if (r.frozen) flags += " frozen";
    if (r.unfinished) flags += " unfinished:" + std::to_string(r.unfinished);
    return flags;
}

std::string Header(const std::vector<LevelBalance>& results, const BalanceSettings& settings) {
    // The cast is needed because a 64-bit seed may be a plain unsigned long, while %llu takes
    // exactly unsigned long long.
    return Format("%zu level%s, %d games each, seed %llu", results.size(), results.size() == 1 ? "" : "s",
                  settings.games, static_cast<unsigned long long>(settings.seed));
}

}  // namespace

std::string BalanceTable(const std::vector<LevelBalance>& results, const BalanceSettings& settings) {
    std::string out = Header(results, settings) + " (levels by index; players see index + 1)\n";
    out += "level cards stock  diff    win%   95% interval   stars/win   score  stock/win  3-star%  flags\n";
    for (const LevelBalance& r : results) {
        // The bounds are fractions from 0 to 1 and are scaled to percent when printed.
        const auto [lo, hi] = r.WinInterval();
        out +=
            Format("%5d %5d %5d  %4.2f  %5.1f%%  [%5.1f, %5.1f]  %9.2f  %6.0f  %9.1f  %6.0f%% %s\n", r.level,
                   r.cards, r.swaps, r.difficulty, 100 * r.WinRate(), 100 * lo, 100 * hi, r.MeanStarsAtWin(),
                   r.MeanScore(), r.MeanStockAtWin(), 100 * ThreeStarShare(r), Flags(r).c_str());
    }
    return out;
}

Json BalanceJson(const std::vector<LevelBalance>& results, const BalanceSettings& settings) {
    // Created as an array explicitly, so that a run without levels gives [] and not null.
    Json levels = Json::array();
    for (const LevelBalance& r : results) {
        const auto [lo, hi] = r.WinInterval();
        // The ordered JSON type keeps the keys as inserted here, so reports of two runs can be
        // compared line by line.
        levels.push_back(Json{{"level", r.level},
                              {"cards", r.cards},
                              {"stock", r.swaps},
                              {"difficulty", Rounded(r.difficulty)},
                              {"starsDifficulty", r.starsDifficulty},
                              {"isLevelHard", r.hard},
                              {"hasFreeze", r.frozen},
                              {"games", r.games},
                              {"wins", r.wins},
                              {"winRate", Rounded(r.WinRate())},
                              {"winRate95", {Rounded(lo), Rounded(hi)}},
                              {"meanStarsAtWin", Rounded(r.MeanStarsAtWin())},
                              {"meanScore", Rounded(r.MeanScore())},
                              {"meanStockAtWin", Rounded(r.MeanStockAtWin())},
                              {"threeStarShareOfWins", Rounded(ThreeStarShare(r))},
                              {"suggestedStarsDifficulty", r.SuggestedStarsDifficulty()},
                              {"unfinished", r.unfinished}});
    }
    return Json{{"seed", settings.seed}, {"gamesPerLevel", settings.games}, {"levels", levels}};
}

std::vector<std::string> CurveFindings(const std::vector<LevelBalance>& results) {
    std::vector<std::string> findings;
    // Writing i + 1 < size() keeps an empty list out of the loop; size() - 1 would wrap around to
    // a huge unsigned number.
    for (std::size_t i = 0; i + 1 < results.size(); ++i) {
        const LevelBalance &r = results[i], &next = results[i + 1];
        // Only direct neighbours are compared: after level 4, level 6 says nothing about the step
        // between them.
        if (r.hard || next.level != r.level + 1) continue;
        // Going from 55% to 70% is a rise of 0.15 and is reported; 55% to 62% is not. A falling
        // win rate is never a finding, as levels may get harder.
        if (next.WinRate() - r.WinRate() > SmoothCurveStep)
            findings.push_back(
                Format("level %d (%.1f%%) is harder than level %d (%.1f%%) by more than %.0f points", r.level,
                       100 * r.WinRate(), next.level, 100 * next.WinRate(), 100 * SmoothCurveStep));
    }
    for (const LevelBalance& r : results)
        if (r.unfinished)
            findings.push_back(Format("level %d: %d game%s left without a move before the level ended",
                                      r.level, r.unfinished, r.unfinished == 1 ? "" : "s"));
    return findings;
}

std::string BalanceMarkdown(const std::vector<LevelBalance>& results, const BalanceSettings& settings,
                            const std::string& levelsFile) {
    std::string out =
        "| level | map | cards | stock | difficulty | win % | 95% interval | stars/win | score | "
        "stock/win | 3-star % | notes |\n|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---|\n";
    for (const LevelBalance& r : results) {
        const auto [lo, hi] = r.WinInterval();
        // The flags fill the last cell, and their leading space is why the format has none after
        // that bar.
        out += Format("| %d | %d | %d | %d | %.2f | %.1f | %.1f - %.1f | %.2f | %.0f | %.1f | %.0f |%s |\n",
                      r.level, r.level + 1, r.cards, r.swaps, r.difficulty, 100 * r.WinRate(), 100 * lo,
                      100 * hi, r.MeanStarsAtWin(), r.MeanScore(), r.MeanStockAtWin(),
                      100 * ThreeStarShare(r), Flags(r).c_str());
    }
    out += "\nMade with `peaks-sim balance --levels " + levelsFile + " --games " +
           std::to_string(settings.games) + " --seed " + std::to_string(settings.seed) + " --markdown` (" +
           Header(results, settings) + "; levels by index, \"map\" is the number players see).\n\n";
    const auto findings = CurveFindings(results);
    // This sentence sums up both checks of CurveFindings, so a new kind of finding there needs a
    // matching clause here.
    if (findings.empty()) {
        out += "Curve check: no level is harder than the next by more than " +
               Format("%.0f", 100 * SmoothCurveStep) +
               " points (levels marked hard aside), every game finished.\n";
    } else {
        out += "Curve check:\n";
        for (const auto& f : findings) out += "- " + f + "\n";
    }
    return out;
}
