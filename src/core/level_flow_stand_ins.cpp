#include "core/level_flow_stand_ins.h"

#include "core/game_manager.h"
#include "core/level_definition.h"
#include "core/board_ports.h"
#include "platform/services/log.h"

using Orvane::Services::Log;

void RecordingAwardManager::GiveAward(std::function<void()> onComplete) {
    ++awardsGiven;
    Invoke(animationSeconds, [fn = std::move(onComplete)] {
        if (fn) fn();
    });
}

void StandInCoinsVFX::Fly(Engine::Vector3 from, std::int32_t count, std::function<void()> onFirstArrived) {
    flights.push_back({from, count});
    Invoke(flightSeconds, [fn = std::move(onFirstArrived)] {
        if (fn) fn();
    });
}

void StandInLevelPopups::LevelCompleted(std::int32_t levelID, const LevelResult& levelResult,
                                        std::int32_t starsAmount, const LevelDefinition*) {
    calls.push_back("LevelCompleted " + std::to_string(levelID) + " stars " + std::to_string(starsAmount));
    _lastResult = levelResult;
    _shown = Shown::Complete;
}

void StandInLevelPopups::LevelLost(std::int32_t levelID, std::int32_t coinsCollected, const LevelDefinition&,
                                   bool isContinueAvailable, std::function<void()> onShown) {
    calls.push_back("LevelLost " + std::to_string(levelID) + (isContinueAvailable ? " continue" : " no-continue"));
    _lastCoins = coinsCollected;
    _continueOffered = isContinueAvailable;
    if (_pending.valid()) StopCoroutine(_pending);
    _pending = Invoke(lostShowDelay, [this, fn = std::move(onShown)] {
        _pending = {};
        _shown = Shown::Lost;
        if (fn) fn();
    });
}

void StandInLevelPopups::HideLevelLost(std::function<void()> onHidden) {
    calls.push_back("HideLevelLost");
    if (_pending.valid()) StopCoroutine(_pending);
    _pending = Invoke(hideSeconds, [this, fn = std::move(onHidden)] {
        _pending = {};
        if (_shown == Shown::Lost) _shown = Shown::None;
        if (fn) fn();
    });
}

void StandInLevelPopups::ShowLevelLost(std::int32_t levelID) {
    calls.push_back("ShowLevelLost " + std::to_string(levelID));
    _shown = Shown::Lost;
}

bool StandInLevelPopups::PressReplay() {
    if (_shown == Shown::None) return false;
    calls.push_back("PressReplay");
    if (_shown == Shown::Complete) _shown = Shown::None;  // the complete popup closes itself
    OnReplayPressed.Raise();
    return true;
}

bool StandInLevelPopups::PressContinue() {
    if (_shown != Shown::Lost || !_continueOffered) return false;
    OnContinuePressed.Raise();
    return true;
}

bool StandInLevelPopups::PressNext() {
    if (_shown != Shown::Complete) return false;
    _shown = Shown::None;
    OnNextPressed.Raise();
    return true;
}

void StandInRewardedAds::ShowRewarded(std::function<void(bool)> completeAction,
                                      std::function<void(const std::string&)> errorAction) {
    ++requests;
    ++pending;
    StartCoroutine(Answer(answer, failText, std::move(completeAction), std::move(errorAction)));
}

Engine::Routine StandInRewardedAds::Answer(Outcome outcome, std::string failText,
                                           std::function<void(bool)> complete,
                                           std::function<void(const std::string&)> error) {
    co_await Engine::NextFrame{};
    --pending;
    if (outcome == Outcome::Fail) {
        if (error) error(failText);
    } else if (complete) {
        complete(outcome == Outcome::Complete);
    }
}

std::int32_t StandInShop::GetPrice(const LevelDefinition& lvl, std::int32_t) { return lvl.price; }

bool StandInShop::CanPurchase(std::int32_t price, bool showMoreCoins, std::function<void()>,
                              const std::string& itemName) {
    IPlayerRecordSave* save = BoardPorts::record;
    if (!save || save->Coins() < price) {
        calls.push_back("CanPurchase " + std::to_string(price) + " refused");
        if (showMoreCoins) ShowMoreCoins(nullptr, nullptr);
        return false;
    }
    save->SetCoins(save->Coins() - price);
    save->Save();
    calls.push_back("CanPurchase " + std::to_string(price) + " '" + itemName + "'");
    return true;
}

void StandInShop::ShowMoreCoins(std::function<void()> onComplete, std::function<void()> onFail) {
    calls.push_back("ShowMoreCoins");
    GameManager::SetGameState(GameState::Idle);
    if (!ads) {
        if (onFail) onFail();
        return;
    }
    Engine::Lifetime life = GetLifetime();
    ads->ShowRewarded(
        [life, onComplete, onFail](bool completed) {
            if (!life.Alive()) return;
            IPlayerRecordSave* save = BoardPorts::record;
            if (completed && save) {
                save->AddCoins(MoreCoinsReward);
                save->Save();
                if (onComplete) onComplete();
            } else if (onFail) {
                onFail();
            }
        },
        [life, onFail](const std::string& error) {
            if (!life.Alive()) return;
            Log::Info("more coins ad failed: " + error);
            if (onFail) onFail();
        });
}

void RecordingLevelAnalytics::LevelUp(std::int32_t levelID, const LevelResult& levelResult) {
    calls.push_back("LevelUp " + std::to_string(levelID) + " stars " + std::to_string(levelResult.starsAmount));
}
