#pragma once
#include <string>
#include <vector>

#include "core/level_definition.h"
#include "core/level_goal.h"
#include "core/spider_data.h"

// What makes a level unplayable beyond its record's types: the game refuses such a level list
// and the validator names every fault.

// One fault of a level list, placed as precisely as the fault allows.
struct LevelProblem {
    int level = -1;   // -1: the file as a whole
    int cardID = -1;  // -1: the level as a whole
    std::string text;

    bool operator==(const LevelProblem&) const = default;
};

// The faults of one parsed level: repeated card ids, more than 50 cards, covering lists that
// name missing cards or cards drawn over their cover, open flags that disagree with the covering,
// fixed values used twice or taken by the first swap card, more swaps than cards left, and keys
// and locks without a partner of their colour.
std::vector<LevelProblem> CheckLevel(const LevelDefinition& level, int levelIndex);

// "the 7 of Hearts", "the Ace of Spades", "a Joker".
std::string CardValueName(CardStats stats);

// A fault of the pack's spider or goal data: the member it lies in ("spiderData.lockFrequency",
// "goalData.levelGoals[2].giftCardIDs[0]") and what is wrong.
struct PackProblem {
    std::string member;
    std::string text;
};

// What the spider and goal data may not say about this pack: boss or goal levels that do not
// exist, a round counter beyond 8 bits, gifts under cards the level lacks, a goal its level
// cannot reach.
std::vector<PackProblem> CheckPackData(const std::vector<LevelDefinition>& levels, const SpiderData* spiders,
                                       const LevelGoalData& goals);
