#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/item_type.h"
#include "core/level_result.h"
#include "platform/engine/event.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/math.h"

class Card;
struct LevelDefinition;

// The seams through which the level driver and the score reach the dialogs, the shop, ads and
// the services around a level. Each has a recording stand-in (level_flow_stand_ins.h) that
// answers the way the real one does: later, and sometimes not at all.

// The level-end popups. The buttons are events the driver subscribes to.
class ILevelPopups {
public:
    virtual ~ILevelPopups() = default;
    Engine::Event<> OnReplayPressed;    // complete popup's replay and lost popup's retry
    Engine::Event<> OnContinuePressed;  // lost popup's continue (after a rewarded ad)
    Engine::Event<> OnNextPressed;      // complete popup's continue

    virtual void LevelCompleted(std::int32_t levelID, const LevelResult& levelResult,
                                std::int32_t starsAmount, const LevelDefinition* nextLevel) = 0;
    // The popup appears after its delay; onShown runs at that moment.
    virtual void LevelLost(std::int32_t levelID, std::int32_t coinsCollected, const LevelDefinition& level,
                           bool isContinueAvailable, std::function<void()> onShown) = 0;
    // onHidden runs when the hide slide has finished.
    virtual void HideLevelLost(std::function<void()> onHidden) = 0;
    virtual void ShowLevelLost(std::int32_t levelID) = 0;
    // After a replay that was not paid for: the popup the replay was asked from, again.
    virtual void ShowReplaySource(std::int32_t levelID) { ShowLevelLost(levelID); }
    virtual void RefreshCanvases() = 0;
};

// The door for spending coins.
class IInGameShop {
public:
    virtual ~IInGameShop() = default;
    virtual std::int32_t GetPrice(const LevelDefinition& lvl, std::int32_t lvlNumber) = 0;
    // Takes `price` coins and saves when the player has them.
    virtual bool CanPurchase(std::int32_t price, bool showMoreCoins, std::function<void()> onComplete,
                             const std::string& itemName) = 0;
    // The more-coins offer: onComplete after the player got coins, onFail when declined or failed.
    virtual void ShowMoreCoins(std::function<void()> onComplete, std::function<void()> onFail) = 0;
};

// Rewarded video ads. Exactly one of the two actions runs per answered request:
// completeAction(true) for a watched video, completeAction(false) for one closed early,
// errorAction(text) when no ad could be shown.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual void ShowRewarded(std::function<void(bool)> completeAction,
                              std::function<void(const std::string&)> errorAction) = 0;
};

// One-button message box; `text` is a localisation term key ("Alert/AdCancel").
class IAlertPopup {
public:
    virtual ~IAlertPopup() = default;
    virtual void Show(const std::string& text) = 0;
};

// The level driver's analytics calls.
class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;
    virtual void LevelUp(std::int32_t levelID, const LevelResult& levelResult) = 0;
    virtual void Replay(std::int32_t levelID) = 0;
};

class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;
    virtual void LevelCompleted() = 0;
};

// The combo's bonus award: a coin or a card, shown with its own animation.
class IAwardManager {
public:
    virtual ~IAwardManager() = default;
    virtual void ResetAward() = 0;
    // onComplete runs when the award's animation has finished.
    virtual void GiveAward(std::function<void()> onComplete) = 0;
};

// The level's character; animations "Start" and "StarCollected".
class ICharacterAnimation {
public:
    virtual ~ICharacterAnimation() = default;
    virtual void PlayAnimation(const std::string& name) = 0;
};

// Coins flying from a place on screen to the counter; onFirstArrived when the first one lands.
class ICoinsVFX {
public:
    virtual ~ICoinsVFX() = default;
    virtual void Fly(Engine::Vector3 from, std::int32_t count, std::function<void()> onFirstArrived) = 0;
};

// A booster as scoring sees it: its use, with the kind of item it is.
class IScoredBoost {
public:
    virtual ~IScoredBoost() = default;
    virtual void SubscribeBoostUsed(Engine::Lifetime owner, std::function<void(ItemType)> handler) = 0;
};

// Leaving the game scene for the quest map.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual void LoadQuestMap() = 0;
};

// Game music and the second effects layer (the sound service).
class IGameMusic {
public:
    virtual ~IGameMusic() = default;
    virtual void PlayMusic(const std::string& clip) = 0;  // "mainThemeGame"
    virtual void StopMusic() = 0;
    virtual void StopSecondSfxLayer() = 0;
};

// A booster that waits for the player to tap its target card.
class IClickableBooster {
public:
    virtual ~IClickableBooster() = default;
    virtual bool wasClicked() const = 0;  // armed: the next tapped card goes to it
    // True when it acted on the card: what came before can no longer be taken back.
    virtual bool CardClicked(Card& card) = 0;
};
