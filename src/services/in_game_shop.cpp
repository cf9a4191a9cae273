/*
 * Spends and adds the player's coins, and offers a rewarded video when they run short. A refused
 * purchase can open the popup, whose buttons lead back to ViewAd and OpenShop. The caller's
 * onComplete and onFail wait on the popup, and the code that settles the offer takes them out, so
 * that closing the popup does not report a decline as well. Ad answers and the coroutine can
 * outlast the shop, so they check its lifetime first.
 */
#include "services/in_game_shop.h"

#include "core/coins_ui.h"
#include "core/game_manager.h"
#include "core/level_definition.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/services/log.h"
#include "services/more_coins_popup.h"

using Orvane::Services::Log;

std::int32_t InGameShop::Price(const LevelDefinition& lvl, std::int32_t lvlNumber) {
    SaveController* save = SaveController::Instance();
    // Without a save the level counts as not won, so a tutorial level keeps its tutorial price.
    const bool wonBefore = save && save->playerData.progressData.Replay(lvlNumber);
    if (tutorialPrices && tutorialPrices->IsTutorialLevel(lvlNumber) && !wonBefore)
        return tutorialPrices->GetTutorialLevelPrice(lvlNumber);
    return lvl.price;
}

// Despite its name this also takes the coins, so call it once per purchase. A price equal to the
// balance passes and leaves 0; having no save counts as too few coins.
bool InGameShop::CanPurchase(std::int32_t price, bool showMoreCoins, std::function<void()> /*onComplete*/,
                             const std::string& itemName) {
    SaveController* save = SaveController::Instance();
    if (!save || save->playerData.Coins() < price) {
        if (showMoreCoins) ShowMoreCoins(nullptr, nullptr);
        return false;
    }
    save->playerData.SetCoins(save->playerData.Coins() - price);
    save->Save(false);
    if (coinsUI) coinsUI->UpdateCoins(save->playerData.Coins(), true);
    OnPurchaseMade.Raise(price, itemName);
    return true;
}

void InGameShop::AddCoins(std::int32_t amount) {
    SaveController* save = SaveController::Instance();
    if (!save) return;
    save->playerData.storage.Add(ItemType::Coins, amount);
    save->Save(false);
    if (coinsUI) coinsUI->UpdateCoins(save->playerData.Coins(), true);
}

void InGameShop::SetupMoreCoins() {
    // Subscribing happens once; going past this line again would make one button press act twice.
    if (moreCoinsPopup || !moreCoinsTemplate) return;
    moreCoinsPopup = &moreCoinsTemplate(popupParent);
    Engine::Lifetime life = GetLifetime();
    if (moreCoinsPopup->viewAdButton)
        moreCoinsPopup->viewAdButton->onClick.Subscribe(life, [this] { ViewAd(); });
    if (moreCoinsPopup->openShopButton)
        moreCoinsPopup->openShopButton->onClick.Subscribe(life, [this] { OpenShop(); });
}

void InGameShop::ShowMoreCoins(std::function<void()> onComplete, std::function<void()> onFail) {
    SetupMoreCoins();
    GameManager::SetGameState(GameState::Idle);
    if (!moreCoinsPopup) {
        Log::Error("InGameShop: no more-coins popup to show");
        if (onFail) onFail();
        return;
    }
    if (onComplete) {
        moreCoinsPopup->onComplete = std::move(onComplete);
        moreCoinsPopup->onFail = std::move(onFail);
    }
    moreCoinsPopup->Show(0);
}

void InGameShop::ViewAd() {
    if (!adsController) {
        if (auto fail = std::exchange(moreCoinsPopup->onFail, nullptr)) fail();
        return;
    }
    Engine::Lifetime life = GetLifetime();
    adsController->ShowRewarded(
        [this, life](bool completed) {
            Log::Info(std::string("ad completed=") + (completed ? "True" : "False"));
            if (!life.Alive() || !moreCoinsPopup) return;
            if (!completed) {
                // The popup stays open and keeps onComplete, so another video can still succeed;
                // emptying onFail stops the later close from reporting the decline again.
                if (auto fail = std::exchange(moreCoinsPopup->onFail, nullptr)) fail();
                return;
            }
            AddCoins(RewardedCoins);
            GameManager::SetGameState(GameState::Playing);
            // Taken out before the slide, because the popup runs onFail if it closes with both
            // callbacks set. The coins are already added: a balance of 20 is 95 before `done`
            // runs.
            auto done = std::exchange(moreCoinsPopup->onComplete, nullptr);
            moreCoinsPopup->HideThen([done] {
                if (done) done();
            });
        },
        [this, life](const std::string& /*error*/) {
            if (!life.Alive() || !moreCoinsPopup) return;
            if (auto fail = std::exchange(moreCoinsPopup->onFail, nullptr)) fail();
        });
}

void InGameShop::OpenShop() {
    if (moreCoinsPopup && (moreCoinsPopup->isVisible || moreCoinsPopup->Sliding())) {
        auto complete = std::move(moreCoinsPopup->onComplete);
        auto fail = std::exchange(moreCoinsPopup->onFail, nullptr);
        // A moved-from std::function has an unspecified value, so it is cleared by hand; the popup
        // tests it on closing.
        moreCoinsPopup->onComplete = nullptr;
        // The popup's own listener hides it next; the shop opens when it has gone.
        Engine::Lifetime life = GetLifetime();
        // State goes in as parameters, which the coroutine frame keeps; captures would live in the
        // temporary lambda and be gone when the coroutine resumes.
        StartCoroutine([](InGameShop* self, Engine::Lifetime life, std::function<void()> complete,
                          std::function<void()> fail) -> Engine::Routine {
            // One frame gives the popup's listener time to start the slide; testing Sliding at
            // once could find none and open the shop too early.
            co_await Engine::NextFrame{};
            while (life.Alive() && self->moreCoinsPopup->Sliding()) co_await Engine::NextFrame{};
            if (life.Alive()) self->ShowShop(std::move(complete), std::move(fail));
        }(this, life, std::move(complete), std::move(fail)));
        return;
    }
    ShowShop(nullptr, nullptr);
}

void InGameShop::ShowShop(std::function<void()> onComplete, std::function<void()> onFail) {
    GameManager::SetGameState(GameState::Playing);
    if (shopPopup) {
        shopPopup->ShowShop(std::move(onComplete), std::move(onFail));
        return;
    }
    // No shop pages yet: the player leaves the offer without coins.
    Log::Info("InGameShop: the shop is not available");
    if (onFail) onFail();
}
