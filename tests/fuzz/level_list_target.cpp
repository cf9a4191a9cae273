// The level list reader: any text is read whole or refused with the one record error, what it
// reads writes back to a text that reads the same, and the validator and the game agree.
#include <nlohmann/json.hpp>

#include "core/level_list.h"
#include "fuzz_target.h"
#include "tools/levels/level_validator.h"

namespace {

bool ReadLevelList(std::string_view input) {
    const std::string text(input);
    std::vector<LevelDefinition> levels;
    bool loads = true;
    try {
        levels = ParseLevelList(text, "fuzz.json");
    } catch (const Orvane::Services::JsonRecordError& e) {
        FuzzCheck(e.file() == "fuzz.json", "the error names the file");
        loads = false;
    }
    const bool clean = ValidateLevelListText(text, "fuzz.json").empty();
    FuzzCheck(clean == loads, "the game loads exactly the files the validator passes");
    if (!loads) return false;

    const std::string written = LevelListToJson(levels).dump();
    std::vector<LevelDefinition> again;
    try {
        again = ParseLevelList(written, "again.json");
    } catch (const Orvane::Services::JsonRecordError& e) {
        FuzzFailure(std::string("a written list does not read back: ") + e.what());
    }
    FuzzCheck(again.size() == levels.size(), "the written list has every level");
    FuzzCheck(LevelListToJson(again).dump() == written, "writing what was read back gives the same text");
    for (const LevelDefinition& level : levels) {
        FuzzCheck(level.cards.size() <= LevelDefinition::MaxCards, "at most 50 cards");
        FuzzCheck(level.difficulty >= 0 && level.difficulty <= 1, "difficulty within 0..1");
        FuzzCheck(level.swapsRemaining >= 0 && level.cameraUnitsSize > 0, "stock and size in range");
    }
    return true;
}

}  // namespace

PEAKS_FUZZ_TARGET("level_list", ReadLevelList);
