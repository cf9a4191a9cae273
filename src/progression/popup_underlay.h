#pragma once
#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace Engine {
class Image;
}

// The dark veil under a dialog.
class PopupUnderlay : public Engine::Component {
public:
    Engine::Image* underlayImage = nullptr;
    float showValue = 0.6f;  // opacity when shown
    float duration = 0.3f;   // fade time

    Engine::Tween Show();
    Engine::Tween Hide();
    bool Showing() const;

protected:
    void OnDestroy() override { _fade.Kill(false); }

private:
    Engine::Tween _fade;
};
