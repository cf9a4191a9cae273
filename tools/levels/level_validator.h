#pragma once
#include <string>
#include <vector>

#include "core/level_definition.h"

// One fault of a level list, placed as precisely as the fault allows.
struct LevelProblem {
    int level = -1;   // -1: the file as a whole
    int cardID = -1;  // -1: the level as a whole
    std::string text;

    bool operator==(const LevelProblem&) const = default;
};

// "levels.json: level 3: card 12: covers card 15, which has a higher id ..."
std::string DescribeProblem(const LevelProblem& problem, const std::string& file);

// The faults of one parsed level: repeated card ids, more than 50 cards, covering lists that
// name missing cards or cards drawn over their cover, open flags that disagree with the covering,
// fixed values used twice or taken by the first swap card, more swaps than cards left, and keys
// and locks without a partner of their colour.
std::vector<LevelProblem> CheckLevel(const LevelDefinition& level, int levelIndex);

// Every fault of a level list: members the game cannot read (each level and each card is read
// on its own, so one bad card hides nothing else) and then CheckLevel for every level.
std::vector<LevelProblem> ValidateLevelListText(const std::string& text, const std::string& fileName);
std::vector<LevelProblem> ValidateLevelFile(const std::string& path);

// "the 7 of Hearts", "the Ace of Spades", "a Joker".
std::string CardValueName(CardStats stats);
