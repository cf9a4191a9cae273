/*
 * Keeps the state of the combo arrows and the shield and changes it over time. UpdateComboBar
 * lights arrows as a chain grows, ResetComboBar starts a coroutine that puts them out one by one,
 * and the board's events for a loaded or lost level pick the shield animation. Updates and the
 * coroutine both write arrowsShown_, so the coroutine checks _comboIndex at its end to see whether
 * a chain is running.
 */
#include "core/combo_bar.h"

#include <algorithm>

#include "core/board_ports.h"
#include "core/game_board.h"
#include "core/ui_manager.h"

void ComboBar::Awake() {
    _shieldDict = {
        {ComboShieldAnim::Show, "IN"}, {ComboShieldAnim::Hide, "Out"}, {ComboShieldAnim::Action, "Action"}};
    // The shield rests at the end of its animation, shown only with the combo shield booster.
    shieldVisible_ = UIManager::ComboShield;
}

void ComboBar::Start() {
    if (!gameBoard) return;
    gameBoard->OnLevelLoaded.Subscribe(GetLifetime(), [this] { PlayShieldAnim(ComboShieldAnim::Show); });
    gameBoard->OnLevelLost.Subscribe(GetLifetime(),
                                     [this](GameOverType) { PlayShieldAnim(ComboShieldAnim::Hide); });
}

std::int32_t ComboBar::ShownArrows() const {
    return static_cast<std::int32_t>(std::count(arrowsShown_.begin(), arrowsShown_.end(), true));
}

void ComboBar::ShowArrows(std::int32_t count) {
    for (std::int32_t i = 0; i < ArrowsCount; ++i) arrowsShown_[i] = i < count;
}

void ComboBar::UpdateComboBar(std::int32_t combo) {
    _comboIndex = combo;
    // Arrows are only switched on here, so going from 3 to 2 leaves 3 lit; a combo of 7 lights all
    // 5.
    for (std::int32_t i = 0; i < std::min(combo, ArrowsCount); ++i) arrowsShown_[i] = true;
    if (combo >= 1) PunchArrowScale(combo - 1);
}

void ComboBar::PunchArrowScale(std::int32_t arrow) {
    lastPunchedArrow_ = arrow;
}

void ComboBar::ResetComboBar(bool reset) {
    ++resetTriggers_;
    // When reset is false the index is kept, so a chain of 1 to 4 gets its arrows back once
    // HideArrows ends.
    if (reset) _comboIndex = -1;
    if (resetRoutine.valid()) StopCoroutine(resetRoutine);
    resetRoutine = StartCoroutine(HideArrows());
}

Engine::Routine ComboBar::HideArrows() {
    // Goes from the last arrow to the first and waits only after a lit one, so 3 lit arrows take
    // about 0.3 s.
    for (std::int32_t i = ArrowsCount - 1; i >= 0; --i) {
        if (!arrowsShown_[i]) continue;
        arrowsShown_[i] = false;
        co_await Engine::WaitForSeconds{ArrowHideInterval};
    }
    // A chain that started while the arrows went out stays visible.
    if (_comboIndex >= 1 && _comboIndex <= 4) ShowArrows(_comboIndex);
    resetRoutine = {};
}

// A restored chain shows as many arrows as a played one would.
void ComboBar::LoadComboBar(std::int32_t combo) {
    ShowArrows(std::clamp(combo, 0, ArrowsCount));
}

void ComboBar::SetComboShield(bool isEnabled) {
    shieldVisible_ = isEnabled;
}

void ComboBar::PlayShieldAnim(ComboShieldAnim anim) {
    shieldAnimation_ = _shieldDict[anim];
    if (anim == ComboShieldAnim::Action) BoardPorts::PlaySFX("shieldSFX");
    if (anim == ComboShieldAnim::Show && UIManager::ComboShield) BoardPorts::PlaySFX("shieldStartSFX");
}
