#pragma once
// Recording doubles for the level driver's dialogs, its coin door and its alert, for the tests of
// the level flow itself: each records what it was asked and answers as the real one does (after
// its delays); the tests press the popups' buttons from outside.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/level_flow_ports.h"
#include "platform/engine/component.h"
#include "scenes/headless_game.h"

namespace Harness {

// The complete and lost popups: shown and hidden with their delays; buttons pressed from outside.
class StandInLevelPopups : public Engine::Component, public ILevelPopups {
public:
    enum class Shown { None, Complete, Lost };
    float lostShowDelay = 1.5f;
    float hideSeconds = 0.3f;

    void LevelCompleted(std::int32_t levelID, const LevelResult& levelResult, std::int32_t starsAmount,
                        const LevelDefinition* nextLevel) override;
    void LevelLost(std::int32_t levelID, std::int32_t coinsCollected, const LevelDefinition& level,
                   bool isContinueAvailable, std::function<void()> onShown) override;
    void HideLevelLost(std::function<void()> onHidden) override;
    void ShowLevelLost(std::int32_t levelID) override;
    void RefreshCanvases() override { ++canvasRefreshes; }

    // The buttons; false when the popup that carries the button is not open.
    bool PressReplay();
    bool PressContinue();
    bool PressNext();

    Shown shown() const { return _shown; }
    // A show or hide slide is under way.
    bool busy() const { return _pending.valid(); }
    bool continueOffered() const { return _continueOffered; }
    const LevelResult& lastResult() const { return _lastResult; }
    std::int32_t lastCoinsCollected() const { return _lastCoins; }
    std::vector<std::string> calls;
    int canvasRefreshes = 0;

private:
    Shown _shown = Shown::None;
    bool _continueOffered = false;
    LevelResult _lastResult{};
    std::int32_t _lastCoins = 0;
    Engine::RoutineHandle _pending;
};

// The coin door over the player record: prices from the level, purchases taken from the wallet
// and saved; the more-coins offer plays a rewarded ad worth MoreCoinsReward.
class StandInShop : public Engine::Component, public IInGameShop {
public:
    static constexpr std::int32_t MoreCoinsReward = 75;
    IRewardedAds* ads = nullptr;  // the scene's ads door
    std::vector<std::string> calls;

    std::int32_t GetPrice(const LevelDefinition& lvl, std::int32_t lvlNumber) override;
    bool CanPurchase(std::int32_t price, bool showMoreCoins, std::function<void()> onComplete,
                     const std::string& itemName) override;
    void ShowMoreCoins(std::function<void()> onComplete, std::function<void()> onFail) override;
};

class RecordingAlertPopup : public Engine::Component, public IAlertPopup {
public:
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

// The doubles of the Game scene last built, made anew with every scene.
class RecordingDialogs {
public:
    // Every Game scene of a game made with `options` talks to the doubles instead of the real
    // dialogs. The doubles outlive no scene; this object must outlive the game.
    void Install(HeadlessGame::Options& options);

    StandInLevelPopups* popups = nullptr;
    StandInShop* shop = nullptr;
    RecordingAlertPopup* alert = nullptr;
};

}  // namespace Harness
