#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/level_flow_ports.h"
#include "platform/engine/component.h"

// Stand-ins for the systems around a level until they exist. Each records what it was asked and
// answers as the real one does: on a later frame, after its animation, or with a failure when
// told to. Tests and the scripted driver steer them through their public settings.

class RecordingAwardManager : public Engine::Component, public IAwardManager {
public:
    float animationSeconds = 1.0f;  // the award's flight
    int resets = 0;
    int awardsGiven = 0;
    void ResetAward() override { ++resets; }
    void GiveAward(std::function<void()> onComplete) override;
};

class RecordingCharacter : public Engine::Component, public ICharacterAnimation {
public:
    std::vector<std::string> played;
    void PlayAnimation(const std::string& name) override { played.push_back(name); }
};

class StandInCoinsVFX : public Engine::Component, public ICoinsVFX {
public:
    struct Flight {
        Engine::Vector3 from;
        std::int32_t count;
    };
    float flightSeconds = 0.5f;
    std::vector<Flight> flights;
    void Fly(Engine::Vector3 from, std::int32_t count, std::function<void()> onFirstArrived) override;
};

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

// A rewarded video whose outcome is a setting; the answer comes on the next frame.
class StandInRewardedAds : public Engine::Component, public IRewardedAds {
public:
    enum class Outcome { Complete, Cancel, Fail };
    Outcome answer = Outcome::Complete;
    std::string failText = "NoAds";
    int requests = 0;
    int pending = 0;  // requests not answered yet
    void ShowRewarded(std::function<void(bool)> completeAction,
                      std::function<void(const std::string&)> errorAction) override;

private:
    Engine::Routine Answer(Outcome outcome, std::string failText, std::function<void(bool)> complete,
                           std::function<void(const std::string&)> error);
};

// The coin door over the player record: prices from the level, purchases taken from the wallet
// and saved; the more-coins offer plays a rewarded ad worth MoreCoinsReward.
class StandInShop : public Engine::Component, public IInGameShop {
public:
    static constexpr std::int32_t MoreCoinsReward = 75;
    IRewardedAds* ads = nullptr;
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

class RecordingLevelAnalytics : public Engine::Component, public ILevelAnalytics {
public:
    std::vector<std::string> calls;
    void LevelUp(std::int32_t levelID, const LevelResult& levelResult) override;
    void Replay(std::int32_t levelID) override { calls.push_back("Replay " + std::to_string(levelID)); }
};

class RecordingLeaderboard : public Engine::Component, public ILeaderboard {
public:
    int levelsCompleted = 0;
    void LevelCompleted() override { ++levelsCompleted; }
};

class RecordingSceneLoader : public Engine::Component, public ISceneLoader {
public:
    int questMapLoads = 0;
    void LoadQuestMap() override { ++questMapLoads; }
};

class RecordingMusic : public Engine::Component, public IGameMusic {
public:
    std::vector<std::string> calls;
    void PlayMusic(const std::string& clip) override { calls.push_back("play " + clip); }
    void StopMusic() override { calls.push_back("stop"); }
    void StopSecondSfxLayer() override { calls.push_back("stop sfx2"); }
};
