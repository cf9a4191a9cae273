#pragma once
#include <nlohmann/json_fwd.hpp>

class HeadlessGame;

// The "state" object of every answer of `peaks-sim script`: the game state, score, combo, coins,
// stars, progress, the level's board, swap card, stock and slot, its result, the open dialog,
// the undo history's length and the item counts.
nlohmann::ordered_json ScriptState(const HeadlessGame& game);
