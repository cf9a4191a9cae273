#include "core/coins_ui.h"

#include <cmath>
#include <cstdint>

std::string CoinsUI::FormatCoins(std::int32_t coins) {
    if (coins <= ShortFormAbove) return std::to_string(coins);
    // Tenths of a thousand, halves rounded up; a whole number drops its ".0".
    const std::int64_t tenths = (std::int64_t{coins} + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + "k";
}

std::int32_t CoinsUI::CountValue(std::int32_t from, std::int32_t to, int frame) {
    const double t = frame / 60.0;
    const double eased = 1.0 - std::pow(1.0 - t, 5);
    return static_cast<std::int32_t>(std::lround(from + (static_cast<double>(to) - from) * eased));
}

void CoinsUI::Show(std::int32_t coins) {
    coinsText_ = FormatCoins(coins);
    _lastCoinsAmount = coins;
}

void CoinsUI::UpdateCoins(std::int32_t coins, bool animate) {
    if (_coinsRoutine.valid()) {
        StopCoroutine(_coinsRoutine);
        _coinsRoutine = {};
    }
    if (coins > ShortFormAbove || !animate || !_lastCoinsAmount) {
        Show(coins);
        return;
    }
    _target = coins;
    _coinsRoutine = StartCoroutine(CountCoins(*_lastCoinsAmount, coins));
}

Engine::Routine CoinsUI::CountCoins(std::int32_t from, std::int32_t to) {
    for (int i = 0; i < CountFrames; ++i) {
        const std::int32_t shown = CountValue(from, to, i);
        coinsText_ = std::to_string(shown);
        _lastCoinsAmount = shown;  // an update during the count starts from what is on screen
        co_await Engine::NextFrame{};
    }
    Show(to);
    _coinsRoutine = {};
}

void CoinsUI::OnDisable() {
    // A count cut short by leaving the scene must not leave a half-way number behind.
    if (_coinsRoutine.valid()) Show(_target);
    _coinsRoutine = {};
}
