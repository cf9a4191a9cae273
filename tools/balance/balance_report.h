#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/balance/balance_runner.h"

// The largest rise in win rate from one level to the next that still counts as a smooth curve
// (a level marked hard may be harder than that).
inline constexpr double SmoothCurveStep = 0.10;

// One line per level: win rate with its 95% interval, stars and stock at a win, mean score.
std::string BalanceTable(const std::vector<LevelBalance>& results, const BalanceSettings& settings);
nlohmann::ordered_json BalanceJson(const std::vector<LevelBalance>& results, const BalanceSettings& settings);
// The report committed with a pack: the table in Markdown, then the curve findings.
std::string BalanceMarkdown(const std::vector<LevelBalance>& results, const BalanceSettings& settings,
                            const std::string& levelsFile);

// Places where the curve is not smooth: a level (not marked hard) whose win rate lies more than
// SmoothCurveStep below the next level's, and games the player could not finish.
std::vector<std::string> CurveFindings(const std::vector<LevelBalance>& results);
