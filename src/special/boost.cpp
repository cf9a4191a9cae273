/*
 * Runs the shared side of a booster: its button, its price and stored-count display, and payment.
 * Awake connects the button to UseBoost and loads the count from the player's record; derived
 * boosters call Pay from there and act only if it returns a value. boostStorage decides whether
 * the count or the price is shown.
 */
#include "special/boost.h"

#include "core/board_ports.h"
#include "core/game_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"

namespace {
void Show(Engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void Boost::Awake() {
    if (boostButton) boostButton->onClick.Subscribe(GetLifetime(), [this] { UseBoost(); });
    UpdateBoosterStorage();
    UpdatePriceUI();
}

void Boost::SetStatus(bool isEnabled) {
    if (boostButton) boostButton->interactable = isEnabled;
    Show(iconImage, isEnabled);
    Show(lockImage, !isEnabled);
    Show(priceBox, isEnabled && boostStorage == 0);
    Show(storageBox, isEnabled && boostStorage != 0);
}

void Boost::UpdateBoosterStorage() {
    IPlayerRecordSave* record = BoardPorts::record;
    boostStorage = record ? record->Items(boostItemType) : 0;
    UpdateStorageBox();
}

// The count must be above zero on entry, which Pay checks. The record is written before the
// display changes.
void Boost::UseStorageBoost() {
    boostStorage -= 1;
    if (IPlayerRecordSave* record = BoardPorts::record) record->SetItems(boostItemType, boostStorage);
    UpdateStorageBox();
}

void Boost::UpdateStorageBox() {
    if (storageText) storageText->text = std::to_string(boostStorage);
    Show(storageBox, boostStorage != 0);
    Show(priceBox, boostStorage == 0);
}

void Boost::UpdatePriceUI() {
    if (priceText) priceText->text = std::to_string(price);
}

void Boost::UpdatePrice(std::int32_t newPrice, bool /*updateUI*/) {
    price = newPrice;
    UpdatePriceUI();
}

void Boost::SubscribeBoostUsed(Engine::Lifetime owner, std::function<void(ItemType)> handler) {
    OnBoostUsed.Subscribe(owner, [handler = std::move(handler)](BoostType, ItemType type) { handler(type); });
}

// A stored use goes first, then a purchase. Without a shop the use simply ends; otherwise nullopt
// means the offer was opened, and a later retry runs the whole use again.
std::optional<Boost::BoostType> Boost::Pay(std::function<void()> retry, bool useStorage) {
    if (useStorage && boostStorage > 0) {
        UseStorageBoost();
        return BoostType::Storage;
    }
    if (inGameShop && inGameShop->CanPurchase(price, false, {}, keyName())) return BoostType::Purchase;
    if (!inGameShop) return std::nullopt;
    Engine::Lifetime life = GetLifetime();
    inGameShop->ShowMoreCoins(
        [life, retry = std::move(retry)] {
            // The offer can outlast this booster, and retry may hold a pointer to it, so a dead
            // lifetime drops the call.
            if (life.Alive() && retry) retry();
        },
        [] { GameManager::SetGameState(GameState::Playing); });
    return std::nullopt;
}
