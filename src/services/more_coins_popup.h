#pragma once
#include <functional>

#include "progression/popup.h"

class PopupUnderlay;
namespace Engine {
class Button;
}

// The offer shown when coins run short: 75 coins for a rewarded video, or on to the shop.
// Its callbacks belong to one opening: onComplete runs once the popup has closed after a
// reward, onFail when it closes without one.
class MoreCoinsPopup : public Popup, public IPopup {
public:
    Engine::Button* openShopButton = nullptr;
    Engine::Button* viewAdButton = nullptr;
    Engine::Button* closePopupOverlay = nullptr;
    PopupUnderlay* underlay = nullptr;
    std::function<void()> onComplete;
    std::function<void()> onFail;

    void Show(std::int32_t levelID) override;
    void Hide() override;
    // Hides, then runs `then` once the slide has ended (after the close's own failure report).
    void HideThen(std::function<void()> then);

protected:
    void Start() override;
};
