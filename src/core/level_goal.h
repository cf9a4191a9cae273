#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/card_data.h"
#include "core/int_pair.h"

enum class GoalType : std::int32_t { CollectCards = 0, FindGift = 1 };

// A goal that wins its level before the board is cleared: cards of one rank to collect, or gifts
// hidden under pairs of cards.
struct LevelGoal {
    std::string title;  // designer note
    std::int32_t levelTrigger = -1;
    GoalType goalType = GoalType::CollectCards;
    // Collect: the cards to play. Gift: the covering cards to remove (two per gift).
    std::int32_t countTrigger = 0;
    Suit suit = Suit::Hearts;     // what the level popup shows; any suit counts
    std::int32_t cardNumber = 1;  // the rank a collect goal counts
    std::vector<IntPair> giftCardIDs;
};

// The pack's goals, at most one per level.
struct LevelGoalData {
    std::vector<LevelGoal> levelGoals;

    // Index of the first goal of the level, or -1.
    int GetGoalIndex(std::int32_t level) const {
        for (std::size_t i = 0; i < levelGoals.size(); ++i)
            if (levelGoals[i].levelTrigger == level) return static_cast<int>(i);
        return -1;
    }
};
