#pragma once
// The real Game scene with the player record, the real undo, boosters and dialogs, for the tests
// of the player's tools and the dialogs around a level.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/input_system.h"
#include "progression/alert_popup.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "progression/lost_popup.h"
#include "progression/notification_box.h"
#include "scenes/boost_scene_objects.h"
#include "scenes/game_scene.h"
#include "scenes/headless_game.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "services/rewarded_ad_stand_in.h"
#include "special/bomb_controller.h"
#include "special/joker_controller.h"
#include "special/undo_controller.h"
#include "special/unfreeze_booster.h"
#include "support/card_conservation.h"
#include "support/game_harness.h"

namespace Harness {

class BoostGame {
public:
    explicit BoostGame(std::vector<LevelDefinition> levels, std::uint64_t seed = 1, bool storage = false,
                       SpiderData spiders = {}, LevelGoalData goals = {}) {
        HeadlessGame::Options o;
        o.levels = std::move(levels);
        o.spiderData = std::move(spiders);
        o.goalData = std::move(goals);
        o.seed = seed;
        o.playerRecord = true;
        game = std::make_unique<HeadlessGame>(std::move(o));
        if (storage) game->UnlockStorage();
    }

    const BoostSceneObjects& b() const { return game->scene().boost; }
    const GameSceneObjects& s() const { return game->scene(); }
    SaveController& save() const { return *game->saveController(); }
    std::int32_t Coins() const { return save().playerData.Coins(); }
    std::int32_t Items(ItemType t) const { return save().playerData.storage.Get(t); }

    // Counts and coins as the player owns them; the boosters read them when the scene is built.
    void Own(std::int32_t coins, std::int32_t undo = 0, std::int32_t joker = 0, std::int32_t bomb = 0,
             std::int32_t unfreeze = 0) {
        auto& items = save().playerData.storage;
        items.Set(ItemType::Coins, coins);
        items.Set(ItemType::Undo, undo);
        items.Set(ItemType::Joker, joker);
        items.Set(ItemType::Bomb, bomb);
        items.Set(ItemType::Unfreeze, unfreeze);
        save().Save(false);
        if (game->HasScene())
            for (Boost* boost : {static_cast<Boost*>(b().undo), static_cast<Boost*>(b().joker),
                                 static_cast<Boost*>(b().bomb), static_cast<Boost*>(b().unfreeze)})
                boost->UpdateBoosterStorage();
    }

    void Start(int level = 0) {
        game->StartLevel(level);
        game->RunUntilSettled();
    }
    Card& Board(std::int32_t id) const {
        Card* card = game->BoardCard(id);
        if (!card) throw std::runtime_error("card " + std::to_string(id) + " is not on the board");
        return *card;
    }
    Card& Swap() const { return *s().deck->swapCard; }
    int Stock() const { return s().deck->swapsRemaining; }
    void Tap(std::int32_t id) {
        game->TapCard(Board(id));
        Step();
    }
    void Draw() {
        game->TapStock();
        Step();
    }
    void Store() {
        game->TapStorage();
        Step();
    }
    // Runs until the game settles; throws when a value of the deck is missing or doubled.
    void Step() {
        CheckCards();
        game->RunUntilSettled();
        CheckCards();
    }
    void CheckCards() const {
        if (!game->HasScene()) return;
        if (auto fault = CardConservationFault(*s().cardPool, *s().deck, s().storage))
            throw std::logic_error("cards not conserved: " + *fault);
    }
    // A released tap on a button through the input system; false when nothing took it.
    bool Press(Engine::Button* button, bool settle = true) {
        const bool hit = Engine::InputSystem::Get().TapObject(button->gameObject()).target != nullptr;
        CheckCards();
        if (!settle) return hit;
        game->Frames(3);  // answers of outside services come on later frames
        Step();
        return hit;
    }
    bool Undo() { return Press(b().undo->boostButton); }
    bool UseJoker() { return Press(b().joker->boostButton); }
    bool UseBomb() { return Press(b().bomb->boostButton); }
    bool UseUnfreeze() { return Press(b().unfreeze->boostButton); }
    // A tap wherever the world point lies, through the input system (the unfreeze veil).
    void TapWorld(Engine::Vector3 at) {
        Engine::InputSystem::Get().TapAtWorld(at);
        game->RunUntilSettled();
    }

    std::unique_ptr<HeadlessGame> game;
};

// What a move and its undo must leave exactly as it was.
struct TableState {
    std::map<std::int32_t, std::tuple<bool, float, float, float>> board;  // id -> open, x, y, tilt
    std::string swap;
    int stock = 0;
    bool stored = false;
    std::string storedCard;
    std::vector<std::string> supply;  // sorted
    bool operator==(const TableState&) const = default;
};

inline std::string ValueOf(const Card* card) {
    if (!card) return "none";
    const CardData& d = card->GetCardData();
    return std::to_string(static_cast<int>(d.Suit())) + ":" + std::to_string(d.CardNumber());
}

inline TableState Capture(const GameSceneObjects& s) {
    TableState t;
    for (Card* card : s.cardPool->ActiveCards) {
        if (card == s.deck->swapCard) continue;
        const CardData& d = card->GetCardData();
        const auto p = card->transform().localPosition;
        t.board[d.cardID] = {d.isCardOpen, std::round(p.x * 100), std::round(p.y * 100),
                             std::round(card->transform().localRotation)};
    }
    t.swap = ValueOf(s.deck->swapCard);
    t.stock = s.deck->swapsRemaining;
    t.stored = s.storage->IsCardStored();
    t.storedCard = t.stored ? ValueOf(s.storage->storageCard) : "";
    for (const CardStats& st : s.cardPool->InactiveCardsStats)
        t.supply.push_back(std::to_string(static_cast<int>(st.suit)) + ":" + std::to_string(st.cardNumber));
    std::sort(t.supply.begin(), t.supply.end());
    return t;
}

inline std::ostream& operator<<(std::ostream& os, const TableState& t) {
    os << "swap " << t.swap << " stock " << t.stock << " stored " << t.stored << " " << t.storedCard
       << " board";
    for (const auto& [id, v] : t.board) os << " " << id << (std::get<0>(v) ? "o" : "c");
    return os << " supply " << t.supply.size();
}

// Each of the 52 values exactly once (the stored card stands in the played list). Empty when
// conserved, else what is wrong.
inline std::string ValuesConserved(const CardPool& pool) {
    if (!pool.swapDeck) return "the pool has no deck";
    return CardConservationFault(pool, *pool.swapDeck, nullptr).value_or("");
}

}  // namespace Harness
