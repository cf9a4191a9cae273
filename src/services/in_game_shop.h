#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/level_flow_ports.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class CoinsUI;
class MoreCoinsPopup;
namespace Engine {
class Transform;
}

// Prices of the tutorial levels, which differ until the level is won once.
class ITutorialPrices {
public:
    virtual ~ITutorialPrices() = default;
    virtual bool IsTutorialLevel(std::int32_t lvlNumber) const = 0;
    virtual std::int32_t GetTutorialLevelPrice(std::int32_t lvlNumber) const = 0;
};

// The shop's pages (a later addition); opened with the offer's callbacks.
class IShopPopup {
public:
    virtual ~IShopPopup() = default;
    virtual void ShowShop(std::function<void()> onComplete, std::function<void()> onFail) = 0;
};

// The one door through which coins are spent, and the more-coins offer behind it.
class InGameShop : public Engine::Component, public IInGameShop {
public:
    static constexpr std::int32_t RewardedCoins = 75;
    static inline thread_local ITutorialPrices* tutorialPrices = nullptr;

    Engine::Event<std::int32_t, const std::string&> OnPurchaseMade;

    // Designer-set.
    Engine::Transform* popupParent = nullptr;
    CoinsUI* coinsUI = nullptr;
    IRewardedAds* adsController = nullptr;
    IShopPopup* shopPopup = nullptr;  // none yet: the offer's shop button closes it as declined
    std::function<MoreCoinsPopup&(Engine::Transform* parent)> moreCoinsTemplate;

    MoreCoinsPopup* moreCoinsPopup = nullptr;  // made on first use

    static std::int32_t Price(const LevelDefinition& lvl, std::int32_t lvlNumber);
    std::int32_t GetPrice(const LevelDefinition& lvl, std::int32_t lvlNumber) override {
        return Price(lvl, lvlNumber);
    }
    bool CanPurchase(std::int32_t price, bool showMoreCoins, std::function<void()> onComplete,
                     const std::string& itemName) override;
    void ShowMoreCoins(std::function<void()> onComplete, std::function<void()> onFail) override;
    void AddCoins(std::int32_t amount);
    void OpenShop();
    void ShowShop(std::function<void()> onComplete, std::function<void()> onFail);

private:
    void SetupMoreCoins();
    void ViewAd();
};
