#pragma once
#include "platform/engine/event.h"
#include "platform/engine/selectable.h"

namespace Engine {

// An on/off switch: a tap flips it; `graphic` (a check mark) is shown exactly while it is on.
class Toggle : public Selectable {
public:
    Graphic* graphic = nullptr;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick() override;

protected:
    void Start() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace Engine
