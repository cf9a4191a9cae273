#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

// The character's speech box: tutorials, the boosters and the missions say short things in it.
// It is hidden at scale 0 and shown at scale 1; a new text while shown restarts the scale-in and
// the automatic hide.
class NotificationBox : public Engine::Component {
public:
    static constexpr float AutoHideSeconds = 5.f;

    Engine::Event<> OnNotificationShown;   // once the box has grown
    Engine::Event<> OnNotificationHidden;  // at once, before it shrinks

    // Designer-set.
    Engine::GameObject* characterAnim = nullptr;  // shown talking while the box is up
    Engine::Text* notificationText = nullptr;
    Engine::Transform* boxRect = nullptr;
    Engine::Button* button = nullptr;  // closes the box
    float t2 = 0.3f;                   // seconds of the scale animation

    void Show(const std::string& text, bool autoHide);
    void Hide();
    void ClearEvents();

    // The text on show, empty while the box is hidden or shrinking.
    const std::string& ShownText() const { return _shown; }
    bool IsShown() const { return !_shown.empty(); }

protected:
    void Start() override;
    void OnDestroy() override { _tween.Kill(false); }

private:
    Engine::Routine HideLater();

    Engine::RoutineHandle _hideRoutine;
    Engine::Tween _tween;
    std::string _shown;
};
