#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "shell/i_orientation.h"

namespace Engine {
class RectTransform;
}

// Lays out the booster bar under the board for the screen's orientation: its place, the joker
// button's place, and the spacing of the buttons in a row.
class BoostsUIController : public Engine::Component, public IOrientation {
public:
    Engine::Vector2 landscapePosition{-160, 0}, portraitPosition{0, 110};
    Engine::RectTransform* bottomBarRect = nullptr;
    std::vector<Engine::RectTransform*> buttons;  // the bar's row, left to right
    float buttonWidth = 150;
    Engine::Vector2 layoutGroupValues{30, 10};  // spacing: portrait x, landscape y
    Engine::RectTransform* jokerRect = nullptr;
    Engine::Vector2 landscapePositionJoker{-160, 420}, portraitPositionJoker{0, 300};

    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;
    float spacing() const { return _spacing; }

protected:
    void Start() override;

private:
    float _spacing = 0;
};
