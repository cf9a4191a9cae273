#pragma once
#include <string>

#include "platform/engine/math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
class Popup;
class PopupUnderlay;

// A dialog's common parts: its own canvas, the underlay, the frame and the body parked above
// the screen, a panel with the ribbon and its banner text.
struct DialogParts {
    Engine::GameObject* canvas;
    Engine::Transform* panel;
};

DialogParts MakeDialog(Popup& popup, PopupUnderlay& underlay, Engine::Transform& parent,
                       const std::string& name, int order, Engine::Vector2 panelSize);

// Sorting orders of the dialogs' canvases.
inline constexpr int PopupsOrder = 50;
inline constexpr int AlertOrder = 70;
