#pragma once
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "progression/popup_underlay.h"

class Popup;

// A dialog's common parts: its own canvas, the underlay, the frame and the body parked above
// the screen, a panel with the ribbon and its banner text.
struct DialogParts {
    Engine::GameObject* canvas;
    Engine::Transform* panel;
};

DialogParts MakeDialog(Popup& popup, PopupUnderlay& underlay, Engine::Transform& parent,
                       const std::string& name, int order, Engine::Vector2 panelSize);

// A dialog component on its own holder object ("<name>Holder") with its underlay, framed by
// MakeDialog; a dialog that dims through its underlay gets it wired.
template <class P>
struct HeldDialog {
    P& popup;
    DialogParts parts;
};

template <class P>
HeldDialog<P> MakeHeldDialog(Engine::Transform* parent, const std::string& name, int order,
                             Engine::Vector2 panelSize) {
    Engine::GameObject& holder = Engine::GameObject::Create(name + "Holder", parent);
    P& popup = holder.AddComponent<P>();
    PopupUnderlay& underlay = holder.AddComponent<PopupUnderlay>();
    if constexpr (requires { popup.underlay = &underlay; }) popup.underlay = &underlay;
    return {popup, MakeDialog(popup, underlay, holder.transform(), name, order, panelSize)};
}

// Sorting orders of the dialogs' canvases.
inline constexpr int PopupsOrder = 50;
inline constexpr int AlertOrder = 70;
