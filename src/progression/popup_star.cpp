#include "progression/popup_star.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/random_service.h"

void PopupStar::EnableStar() {
    _lit = true;
    _raysTween.Kill(false);
    if (rays) {
        const float turnSeconds = Orvane::Services::Random::Range(3.f, 6.f);
        _raysTween = Engine::Tween::LocalRotate(*rays, 90.f, turnSeconds)
                         .SetRelative()
                         .SetEase(Engine::Ease::Linear)
                         .SetLoops(-1, Engine::LoopType::Incremental);
    }
    if (empty) empty->SetActive(false);
    if (ps1) ps1->SetActive(true);
    if (ps2) ps2->SetActive(true);
}

void PopupStar::DisableStar() {
    _lit = false;
    if (empty) empty->SetActive(true);
    _raysTween.Kill(false);
    if (rays) rays->localRotation = 0;
    if (ps1) ps1->SetActive(false);
    if (ps2) ps2->SetActive(false);
}
