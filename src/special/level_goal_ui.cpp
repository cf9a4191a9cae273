/*
 * Shows or hides the goal panel and fills in its picture and number; the pointers are optional, so
 * a part that isn't assigned is passed over.
 */
#include "special/level_goal_ui.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

void LevelGoalUI::Show(const LevelGoal& goal) {
    if (panel) panel->SetActive(true);
    if (giftImage)
        giftImage->spriteName =
            goal.goalType == GoalType::FindGift ? "GoalGift" : "GoalRank_" + std::to_string(goal.cardNumber);
}

void LevelGoalUI::Hide() {
    if (panel) panel->SetActive(false);
}

void LevelGoalUI::SetNumber(int left) {
    // Kept even without a text, so shownNumber() still answers.
    _shown = left;
    if (numberText) numberText->text = "x" + std::to_string(left);
}
