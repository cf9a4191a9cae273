#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "core/level_list.h"
#include "tools/levels/card_geometry.h"
#include "tools/levels/layout.h"

// What a pack entry sets besides its layout.
struct LevelSettings {
    std::string layout;  // layout file name without ".json", in the pack's folder
    float difficulty = 0.5f;
    std::int16_t swapsRemaining = 0;
    std::int32_t price = 75;
    std::int32_t starsDifficulty = 0;
    CardStats startSwapCard{};
    bool isLevelHard = false;
    std::string levelIcon;                  // "LevelIcon_<index>" when empty
    float cameraUnitsSize = 0;              // 0: the smallest that fits a phone in portrait
    int frozen = 0;                         // covered cards to freeze, spread over the board
    std::vector<std::int32_t> frozenCards;  // and these, by card id
};

struct GeneratedLevel {
    LevelDefinition level;
    std::string layout;
    BoardBounds bounds;  // of the placed cards, relative to the board's centre
};

// Turns a layout into a level: card ids in drawing order (deeper layers first; within a layer
// in the order the shapes place them, each shape row by row from the left), covering lists from the cards'
// overlaps (a card covers every lower-id card it overlaps by more than the layout's minOverlap), open exactly
// the cards nothing covers, the board centred in the free band of a portrait phone at the smallest units size
// that fits, frozen cards picked, and the result checked by the level validator. Throws LayoutError naming
// `file` and the member when the level cannot be made.
GeneratedLevel GenerateLevel(const Layout& layout, const LevelSettings& settings, int index,
                             const std::string& file);

// A pack: {"levels": [{"layout": "twin_peaks", "difficulty": 0.7, "swapsRemaining": 22, ...}, ...]}
// with the layouts in the same folder. The list order is the level order.
std::vector<LevelSettings> ParsePack(const nlohmann::ordered_json& j, const std::string& file);
std::vector<GeneratedLevel> GeneratePack(const std::string& packPath);

// The pack's spider and goals, from the pack file: its "spider" member (the spider's tuning, as the
// level list's "spiderData" without "bossLevels"), and per entry "boss": true and "goal" (a level
// goal as the list's "goalData" holds it, without "levelTrigger"). Checked against `levels` as the
// game checks its list; throws JsonRecordError naming the pack file's member.
LevelPack PackOf(const nlohmann::ordered_json& pack, const std::string& file,
                 std::vector<LevelDefinition> levels);

// The whole list file: the levels as LevelListText writes them, then "spiderData" and "goalData".
std::string LevelPackText(const LevelPack& pack);

// The level list as the game reads it: a level's members one per line, one line per card, and
// floats written in their shortest form.
std::string LevelListText(const std::vector<LevelDefinition>& levels);
