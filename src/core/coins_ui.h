#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/component.h"

// The coin counter of the game scene. Large wallets are shortened ("12.3k"); otherwise a change
// counts up from the shown amount over 50 frames. The text is what the HUD draws.
class CoinsUI : public Engine::Component {
public:
    static constexpr int CountFrames = 50;
    static constexpr std::int32_t ShortFormAbove = 10000;

    // The counter's text for an amount: "12.3k" above 10000, the plain amount otherwise.
    static std::string FormatCoins(std::int32_t coins);
    // The amount frame i of a count from `from` to `to` shows (out-quintic ease at i / 60).
    static std::int32_t CountValue(std::int32_t from, std::int32_t to, int frame);

    void UpdateCoins(std::int32_t coins, bool animate);

    const std::string& coinsText() const { return coinsText_; }
    bool IsCounting() const { return _coinsRoutine.valid(); }

protected:
    void OnDisable() override;

private:
    Engine::Routine CountCoins(std::int32_t from, std::int32_t to);
    void Show(std::int32_t coins);

    std::string coinsText_;
    std::optional<std::int32_t> _lastCoinsAmount;
    std::int32_t _target = 0;
    Engine::RoutineHandle _coinsRoutine;
};
