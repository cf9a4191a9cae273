/*
 * Fades one image between clear and `showValue`; Show and Hide share `_fade`, and each kills the
 * previous fade before starting its own.
 */
#include "progression/popup_underlay.h"

#include "platform/engine/image.h"

Engine::Tween PopupUnderlay::Show() {
    _fade.Kill(false);
    if (!underlayImage) return {};
    underlayImage->SetEnabled(true);
    _fade = Engine::Tween::Fade(*underlayImage, GetLifetime(), showValue, duration);
    return _fade;
}

Engine::Tween PopupUnderlay::Hide() {
    _fade.Kill(false);
    if (!underlayImage) return {};
    Engine::Image* image = underlayImage;
    // The image is disabled only once the fade ends, so Showing() stays true while it runs.
    _fade =
        Engine::Tween::Fade(*underlayImage, GetLifetime(), 0.f, duration).OnComplete(GetLifetime(), [image] {
            image->SetEnabled(false);
        });
    return _fade;
}

bool PopupUnderlay::Showing() const {
    return underlayImage && underlayImage->enabled();
}
