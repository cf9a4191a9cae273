#include "progression/popup_star.h"

#include "platform/engine/game_object.h"
#include "progression/rays_spinner.h"
#include "platform/services/random_service.h"

void PopupStar::EnableStar() {
    _lit = true;
    if (rays) rays->Spin(90.f, Orvane::Services::Random::Range(3.f, 6.f));
    if (empty) empty->SetActive(false);
    if (ps1) ps1->SetActive(true);
    if (ps2) ps2->SetActive(true);
}

void PopupStar::DisableStar() {
    _lit = false;
    if (empty) empty->SetActive(true);
    if (rays) rays->Stop(true);
    if (ps1) ps1->SetActive(false);
    if (ps2) ps2->SetActive(false);
}
