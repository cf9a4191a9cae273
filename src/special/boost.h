#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/item_type.h"
#include "core/level_flow_ports.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class Card;
class GameManager;
namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

// Base of the in-game boosters under the board: a kind of item, a stored count mirrored from
// the player's item storage, a coin price, and the pay step every use goes through.
class Boost : public Engine::Component, public IScoredBoost {
public:
    enum class BoostType : std::int32_t { Storage = 0, Purchase = 1 };

    Engine::Event<BoostType, ItemType> OnBoostUsed;
    Engine::Event<Card&> OnBoostUsedOnCard;  // after a booster acted on one board card

    // Designer-set.
    ItemType boostItemType = ItemType::Undo;
    std::int32_t price = 0;
    Engine::Text* priceText = nullptr;
    Engine::GameObject* priceBox = nullptr;
    Engine::Button* boostButton = nullptr;
    Engine::Text* storageText = nullptr;
    Engine::GameObject* storageBox = nullptr;
    GameManager* gameManager = nullptr;
    Engine::GameObject* iconImage = nullptr;
    Engine::GameObject* lockImage = nullptr;
    IInGameShop* inGameShop = nullptr;

    std::int32_t boostStorage = 0;

    std::string keyName() const { return std::string(ItemTypeName(boostItemType)); }

    virtual void UseBoost() = 0;
    virtual void SetStatus(bool isEnabled);

    void UpdateBoosterStorage();
    void UseStorageBoost();
    void UpdateStorageBox();
    void UpdatePriceUI();
    void UpdatePrice(std::int32_t newPrice, bool updateUI);
    void OnBoostUsedInvoke(BoostType bType) { OnBoostUsed.Raise(bType, boostItemType); }
    void OnBoostUsedOnCardInvoke(Card& card) { OnBoostUsedOnCard.Raise(card); }

    void SubscribeBoostUsed(Engine::Lifetime owner, std::function<void(ItemType)> handler) override;

protected:
    void Awake() override;
    // The pay step: a stored use, else coins. Without either the more-coins offer opens (its
    // reward runs `retry`, its failure hands input back) and the use ends here: nullopt.
    std::optional<BoostType> Pay(std::function<void()> retry, bool useStorage = true);
};
