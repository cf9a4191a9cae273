/*
 * Declares a two-tab switch whose fonts come from localization terms and whose sprites are set by
 * name.
 */
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// Two tabs, left and right, of which one is active.
class PopupModeSwitcher : public Engine::Component {
public:
    enum class Mode : std::int32_t { Left = 0, Right = 1 };

    Engine::Text* leftText = nullptr;
    Engine::Text* rightText = nullptr;
    std::string activeMaterial, inactiveMaterial;  // font faces, from the terms below
    std::string activeLocalizationKey = "Fonts/PrimOrangeMat";
    std::string inactiveLocalizationKey = "Fonts/PrimGreyLargeMat";
    Engine::Image* leftImage = nullptr;
    Engine::Image* rightImage = nullptr;
    std::string activeSprite = "TabActive", inactiveSprite = "TabInactive";
    std::string switchClip = "switchClip";
    Mode CurrentMode = Mode::Left;
    Engine::Vector3 activeScale{1, 1, 1};
    // The -1 on x flips the image; SetMode gives this scale to the right tab in both modes.
    Engine::Vector3 inactiveScale{-1, 1, 1};

    void SetMode(Mode mode);
    void RefreshMaterials();

protected:
    // Applies the fonts alone; the tab sprites and scales stay as they were set up until the first
    // SetMode.
    void Awake() override { RefreshMaterials(); }
};
