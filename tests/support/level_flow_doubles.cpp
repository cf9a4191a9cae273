/*
 * Stands in for the level flow's popups, shop and alert, writing each request down as text that
 * tests can compare. The lost popup opens and closes through delayed calls that share one pending
 * handle, and the Press methods raise the events a real button would. The shop works on the live
 * player record: it takes the price from the coins, or adds coins after a rewarded ad, and saves.
 * Install hooks all three into each new scene and keeps pointers to the latest set.
 */
#include "support/level_flow_doubles.h"

#include "core/game_manager.h"
#include "core/level_definition.h"
#include "persistence/save_controller.h"
#include "platform/engine/game_object.h"
#include "platform/services/log.h"

using Orvane::Services::Log;

namespace Harness {

// Opens at once, unlike the lost popup, so busy() does not change here.
void StandInLevelPopups::LevelCompleted(std::int32_t levelID, const LevelResult& levelResult,
                                        std::int32_t starsAmount, const LevelDefinition*) {
    calls.push_back("LevelCompleted " + std::to_string(levelID) + " stars " + std::to_string(starsAmount));
    _lastResult = levelResult;
    _shown = Shown::Complete;
}

void StandInLevelPopups::LevelLost(std::int32_t levelID, std::int32_t coinsCollected, const LevelDefinition&,
                                   bool isContinueAvailable, std::function<void()> onShown) {
    calls.push_back("LevelLost " + std::to_string(levelID) +
                    (isContinueAvailable ? " continue" : " no-continue"));
    _lastCoins = coinsCollected;
    _continueOffered = isContinueAvailable;
    // Only one slide runs at a time: a new one cancels the old, whose callback then never runs.
    if (_pending.valid()) StopCoroutine(_pending);
    _pending = Invoke(lostShowDelay, [this, fn = std::move(onShown)] {
        // Cleared before the callback runs, because the callback may start another slide, whose
        // handle a later reset would wipe out.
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
        // A complete popup opened during the delay stays up; only the lost one is hidden.
        if (_shown == Shown::Lost) _shown = Shown::None;
        if (fn) fn();
    });
}

// Opens without the delay or a callback, and keeps the coins and continue offer from the last
// LevelLost.
void StandInLevelPopups::ShowLevelLost(std::int32_t levelID) {
    calls.push_back("ShowLevelLost " + std::to_string(levelID));
    _shown = Shown::Lost;
}

bool StandInLevelPopups::PressReplay() {
    if (_shown == Shown::None) return false;
    calls.push_back("PressReplay");
    // Closed before the event is raised, so that a popup opened by a handler is not wiped out
    // afterwards. The lost popup stays up until HideLevelLost runs its course.
    if (_shown == Shown::Complete) _shown = Shown::None;  // the complete popup closes itself
    OnReplayPressed.Raise();
    return true;
}

// Leaves the popup open and adds nothing to calls; a lost popup without a continue offer returns
// false.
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

std::int32_t StandInShop::GetPrice(const LevelDefinition& lvl, std::int32_t) {
    return lvl.price;
}

// The answer is the return value alone; the callback is ignored. Coins equal to the price are
// enough: 75 coins buy at 75 and leave 0, while 74 are refused. A refusal stays false even if the
// ad offered here pays out later.
bool StandInShop::CanPurchase(std::int32_t price, bool showMoreCoins, std::function<void()>,
                              const std::string& itemName) {
    SaveController* save = SaveController::Instance();
    if (!save || save->playerData.Coins() < price) {
        calls.push_back("CanPurchase " + std::to_string(price) + " refused");
        if (showMoreCoins) ShowMoreCoins(nullptr, nullptr);
        return false;
    }
    save->playerData.SetCoins(save->playerData.Coins() - price);
    save->Save(false);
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
    // The ad may answer after the scene and this shop are gone, so both callbacks check the
    // lifetime before touching anything.
    Engine::Lifetime life = GetLifetime();
    ads->ShowRewarded(
        [life, onComplete, onFail](bool completed) {
            if (!life.Alive()) return;
            SaveController* save = SaveController::Instance();
            if (completed && save) {
                save->playerData.storage.Add(ItemType::Coins, MoreCoinsReward);
                // Saved before onComplete, so the callback finds the reward already in the record.
                save->Save(false);
                if (onComplete) onComplete();
            } else if (onFail) {
                // Reached when the ad was not watched to the end, or when there is no player
                // record to pay into.
                onFail();
            }
        },
        [life, onFail](const std::string& error) {
            if (!life.Alive()) return;
            Log::Info("more coins ad failed: " + error);
            if (onFail) onFail();
        });
}

void RecordingDialogs::Install(HeadlessGame::Options& options) {
    // The hook captures this object and refills its pointers for each scene, so a pointer copied
    // by a test goes stale once the next scene is built.
    options.dialogDoubles = [this](Engine::GameObject& root, IRewardedAds& ads) {
        popups = &root.AddComponent<StandInLevelPopups>();
        shop = &root.AddComponent<StandInShop>();
        shop->ads = &ads;
        alert = &root.AddComponent<RecordingAlertPopup>();
        return LevelDialogDoors{popups, shop, alert};
    };
}

}  // namespace Harness
