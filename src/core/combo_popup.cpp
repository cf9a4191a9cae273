/*
 * Shows the combo popup for a fixed time, stopping a run still in progress so that the newest
 * combo gets its full time.
 */
#include "core/combo_popup.h"

#include "core/board_ports.h"

void ComboPopup::ShowCombo() {
    if (routine_.valid()) StopCoroutine(routine_);
    routine_ = StartCoroutine(Animate());
}

Engine::Routine ComboPopup::Animate() {
    ++timesShown_;
    visible_ = true;
    particles_ = true;
    BoardPorts::PlaySFX("comboSounds");
    co_await Engine::WaitForSeconds{scaleDuration + animDelay};
    particles_ = false;
    co_await Engine::WaitForSeconds{disappearDuration};
    visible_ = false;
    routine_ = {};
}
