#pragma once
#include <functional>
#include <string>

#include "core/level_flow_ports.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace GameServices {

// The ad mediation as the game's ad door sees it: one request, answered later with
// onShow(completed) or onFail(state name such as "NoAds").
class IAdsManager {
public:
    enum class AdType { RewardedVideo, Interstitial };
    virtual ~IAdsManager() = default;
    virtual void ShowAd(AdType type, std::function<void(bool)> onShow,
                        std::function<void(const std::string&)> onFail) = 0;
};

// The game's one door to advertisements: mutes the music around a rewarded video and raises the
// start and result events the ad timer and analytics listen to.
class AdsController : public Engine::Component, public IRewardedAds {
public:
    Engine::Event<> OnRewardedStart;
    Engine::Event<> OnInterstitialStart;
    Engine::Event<bool> OnRewardedShown;
    Engine::Event<bool> OnInterstitialShown;

    IAdsManager* manager = nullptr;  // designer-set

    void ShowRewarded(std::function<void(bool)> completeAction,
                      std::function<void(const std::string&)> errorAction) override;
    void ShowInterstitial(std::function<void(bool)> completeAction,
                          std::function<void(const std::string&)> errorAction);
};

}  // namespace GameServices
