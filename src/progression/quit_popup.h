#pragma once
#include "progression/popup.h"

namespace Engine {
class Button;
}

// Asks before leaving a level. What its back and quit buttons do is wired by the scene.
class QuitPopup : public Popup, public IPopup {
public:
    Engine::Button* backButton = nullptr;
    Engine::Button* quitButton = nullptr;
    Engine::Button* closeButton = nullptr;

    void Show(std::int32_t levelID) override;
    void Hide() override;

protected:
    void Start() override;
};
