/*
 * Switches the look of two tabs and remembers which is active. RefreshMaterials looks the fonts up
 * again and applies them for the current mode, without a sound; SetMode changes fonts and sprites,
 * plays the clip and then stores the mode.
 */
#include "progression/popup_mode_switcher.h"

#include "core/board_ports.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/engine/transform.h"
#include "progression/popup_ui.h"

void PopupModeSwitcher::RefreshMaterials() {
    // A missing term leaves the previous font in place.
    activeMaterial = PopupUI::Term(activeLocalizationKey, activeMaterial);
    inactiveMaterial = PopupUI::Term(inactiveLocalizationKey, inactiveMaterial);
    const bool left = CurrentMode == Mode::Left;
    if (leftText) leftText->font = left ? activeMaterial : inactiveMaterial;
    if (rightText) rightText->font = left ? inactiveMaterial : activeMaterial;
}

void PopupModeSwitcher::SetMode(Mode mode) {
    const bool right = mode == Mode::Right;
    if (leftText) leftText->font = right ? inactiveMaterial : activeMaterial;
    if (rightText) rightText->font = right ? activeMaterial : inactiveMaterial;
    if (leftImage) {
        leftImage->spriteName = right ? inactiveSprite : activeSprite;
        // Depends on the side, not on the mode: the left tab gets activeScale even when it is
        // inactive.
        leftImage->transform().localScale = activeScale;
    }
    if (rightImage) {
        rightImage->spriteName = right ? activeSprite : inactiveSprite;
        rightImage->transform().localScale = inactiveScale;  // the right tab is drawn mirrored
    }
    // The second sound layer in the game; the sound port records it by name.
    BoardPorts::PlaySFX(switchClip);
    // There is no early return for an unchanged mode, so setting the same one again replays the
    // clip.
    CurrentMode = mode;
}
