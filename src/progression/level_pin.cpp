/*
 * Fills one map pin from a level's data and the player's progress. SetLevel does the whole pin and
 * ends in SetStars, which can also be called alone when the star count changes; SetPin swaps the
 * body sprite separately.
 */
#include "progression/level_pin.h"

#include <string>

#include "core/level_definition.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

void LevelPin::SetLevel(std::int32_t newLevelID, int starsAmount, bool isUnlocked,
                        const LevelDefinition& level) {
    levelID = newLevelID;
    // Keeps a pointer, not a copy, so the definition must outlive the pin's use of it.
    levelObject = &level;
    _unlocked = isUnlocked;
    if (button) button->interactable = isUnlocked;
    if (levelIdText) levelIdText->text = std::to_string(newLevelID + 1);
    if (lockImage) lockImage->SetActive(!isUnlocked);
    if (modifierImage) {
        // One mark at most: hard wins over freeze, and freeze over keys.
        const char* mark = level.isLevelHard ? "PinMarkHard"
                           : level.hasFreeze ? "PinMarkIce"
                           : level.hasKeys   ? "PinMarkKey"
                                             : "";
        modifierImage->spriteName = mark;
        modifierImage->gameObject().SetActive(*mark != '\0');
    }
    SetStars(starsAmount);
}

void LevelPin::SetStars(int starsAmount) {
    _starsAmount = starsAmount;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<std::size_t>(i)])
            stars[static_cast<std::size_t>(i)]->SetActive(i < starsAmount);
}

void LevelPin::SetPin(const char* sprite) {
    if (levelPin) levelPin->spriteName = sprite;
}
