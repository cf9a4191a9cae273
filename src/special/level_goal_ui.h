#pragma once
#include "core/level_goal.h"
#include "platform/engine/component.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

// The goal counter: the goal's picture (a gift or a card of the rank) and "x{n}", what is left.
class LevelGoalUI : public Engine::Component {
public:
    // Designer-set.
    Engine::Text* numberText = nullptr;
    Engine::Image* giftImage = nullptr;
    Engine::GameObject* panel = nullptr;  // shown only on a level with a goal

    void Show(const LevelGoal& goal);
    void Hide();
    void SetNumber(int left);
    int shownNumber() const { return _shown; }

private:
    int _shown = 0;
};
