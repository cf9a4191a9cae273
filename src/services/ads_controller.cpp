/*
 * Passes ad requests to the manager and reports each answer through the caller's callback and a
 * result event. A rewarded video also silences the music from before the start event until the
 * answer; an interstitial leaves it alone. With no manager the request fails at once with "NoAds".
 * An answer may come after this component is gone, so the handlers check its lifetime before
 * raising events.
 */
#include "services/ads_controller.h"

#include "shell/settings.h"
#include "shell/volume_manager.h"

namespace GameServices {

void AdsController::ShowRewarded(std::function<void(bool)> completeAction,
                                 std::function<void(const std::string&)> errorAction) {
    // Read once at the start, so the music is turned back on only if this call muted it.
    const bool musicWasOn = Settings::IsMusicOn;
    if (musicWasOn) VolumeManager::MuteMusic(true);
    OnRewardedStart.Raise();
    // Holds a copied flag and no `this`, so the music can come back even after the controller has
    // died.
    auto restoreMusic = [musicWasOn] {
        if (musicWasOn) VolumeManager::MuteMusic(false);
    };
    if (!manager) {
        if (errorAction) errorAction("NoAds");
        restoreMusic();
        OnRewardedShown.Raise(false);
        return;
    }
    Engine::Lifetime life = GetLifetime();
    manager->ShowAd(
        IAdsManager::AdType::RewardedVideo,
        [this, life, completeAction, restoreMusic](bool completed) {
            // Listeners hear of the result before the caller here; in the failure handler and both
            // interstitial handlers the caller comes first.
            if (life.Alive()) OnRewardedShown.Raise(completed);
            if (completeAction) completeAction(completed);
            restoreMusic();
        },
        [this, life, errorAction, restoreMusic](const std::string& error) {
            if (errorAction) errorAction(error);
            restoreMusic();
            if (life.Alive()) OnRewardedShown.Raise(false);
        });
}

void AdsController::ShowInterstitial(std::function<void(bool)> completeAction,
                                     std::function<void(const std::string&)> errorAction) {
    OnInterstitialStart.Raise();
    if (!manager) {
        if (errorAction) errorAction("NoAds");
        OnInterstitialShown.Raise(false);
        return;
    }
    Engine::Lifetime life = GetLifetime();
    manager->ShowAd(
        IAdsManager::AdType::Interstitial,
        [this, life, completeAction](bool completed) {
            if (completeAction) completeAction(completed);
            // Checked after the callback, because the callback itself may destroy this controller.
            if (life.Alive()) OnInterstitialShown.Raise(completed);
        },
        [this, life, errorAction](const std::string& error) {
            if (errorAction) errorAction(error);
            if (life.Alive()) OnInterstitialShown.Raise(false);
        });
}

}  // namespace GameServices
