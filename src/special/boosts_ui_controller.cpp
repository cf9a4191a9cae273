/*
 * Moves the booster bar and the joker button to their portrait or landscape places and spaces the
 * buttons in a centred row. Start subscribes to orientation changes and then applies the current
 * orientation itself, so the layout does not wait for a first change.
 */
#include "special/boosts_ui_controller.h"

#include "platform/engine/rect_transform.h"

void BoostsUIController::Start() {
    ViewportHandler::OnOrientationChangeCompleted.Subscribe(
        GetLifetime(), [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
    const ViewportHandler* viewport = ViewportHandler::Instance();
    OnOrientationChange(viewport ? viewport->CurrentOrientation()
                                 : ViewportHandler::OrientationEnum::Portrait);
}

void BoostsUIController::OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) {
    const bool portrait = newOrientation == ViewportHandler::OrientationEnum::Portrait;
    if (bottomBarRect) bottomBarRect->anchoredPosition = portrait ? portraitPosition : landscapePosition;
    if (jokerRect) jokerRect->anchoredPosition = portrait ? portraitPositionJoker : landscapePositionJoker;
    _spacing = portrait ? layoutGroupValues.x : layoutGroupValues.y;
    const float step = buttonWidth + _spacing;
    // Centres the row on 0: three buttons in portrait have a step of 150 + 30 = 180 and sit at
    // -180, 0 and 180.
    const float first = -step * static_cast<float>(buttons.size() - 1) / 2.f;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->anchoredPosition = {first + step * static_cast<float>(i), 0};
}
