/*
 * Switches a star between lit and empty, each method undoing what the other did, so repeated calls
 * end in the same state.
 */
#include "progression/popup_star.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/services/random_service.h"
#include "progression/rays_spinner.h"

void PopupStar::EnableStar() {
    _lit = true;
    if (full) full->SetEnabled(true);
    if (rays) {
        rays->gameObject().SetActive(true);
        rays->Spin(90.f, Orvane::Services::Random::Range(3.f, 6.f));
    }
    if (empty) empty->SetActive(false);
    if (ps1) ps1->SetActive(true);
    if (ps2) ps2->SetActive(true);
}

void PopupStar::DisableStar() {
    _lit = false;
    if (empty) empty->SetActive(true);
    if (full) full->SetEnabled(false);
    if (rays) {
        // Stopped while its object is still active, the reverse of EnableStar, which activates the
        // object before spinning it.
        rays->Stop(true);
        rays->gameObject().SetActive(false);
    }
    if (ps1) ps1->SetActive(false);
    if (ps2) ps2->SetActive(false);
}
