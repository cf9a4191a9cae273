/*
 * Takes a snapshot of a running headless game as one JSON object, read from the live objects at
 * the moment of the call. ScriptState writes the scene, progress and wallet values first and
 * returns early when there is no level scene; with a scene it adds the board, dialogs, boosters,
 * goal and items. Helpers such as CardValue, GoalJson and MapState answer null when their subject
 * is absent, so their results are assigned unchecked. The JSON type keeps insertion order, so the
 * order of the assignments is the order of the output.
 */
#include "app/sim/script_state.h"

#include <nlohmann/json.hpp>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_board.h"
#include "core/game_manager.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "persistence/loading_screen.h"
#include "persistence/save_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "progression/alert_popup.h"
#include "progression/game_popup.h"
#include "progression/level_pin.h"
#include "progression/level_popup.h"
#include "progression/notification_box.h"
#include "progression/quest_map.h"
#include "progression/quest_map_ui_controller.h"
#include "progression/quit_popup.h"
#include "scenes/headless_game.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "special/goal_gift.h"
#include "special/level_goal_controller.h"
#include "special/level_goal_ui.h"
#include "special/spider_controller.h"
#include "special/spider_visual.h"
#include "special/undo_controller.h"
#include "special/unfreeze_booster.h"

namespace {

using Json = nlohmann::ordered_json;

const char* GameStateName(GameState s) {
    switch (s) {
        case GameState::Playing:
            return "Playing";
        case GameState::Idle:
            return "Idle";
        case GameState::Animating:
            return "Animating";
    }
    // Reached only by a value outside the three named states; the switch has no default.
    return "?";
}

const char* LockStatusName(CardLockStatus s) {
    switch (s) {
        case CardLockStatus::Unlocked:
            return "Unlocked";
        case CardLockStatus::Key:
            return "Key";
        case CardLockStatus::Lock:
            return "Lock";
    }
    return "?";
}

// A missing card becomes JSON null, so an empty swap slot needs no test at the call.
Json CardValue(const Card* card) {
    if (!card) return nullptr;
    const CardData& d = card->GetCardData();
    return Json{{"id", d.cardID}, {"suit", SuitName(d.Suit())}, {"number", d.CardNumber()}};
}

// The moves a web still holds the card (0 when free).
int WebTurns(const SpiderController* spider, const Card& card) {
    // Entries are matched by the card's address, not its id, and the first match decides. No
    // spider or no entry gives 0.
    if (!spider) return 0;
    for (const LockedCardData& entry : spider->lockedCards)
        if (entry.card == &card) return entry.turnsRemaining;
    return 0;
}

// The spider is a component on the board's own object. Null stands for a level without one, one
// that is not a boss level, or a spider with no visual to ask.
Json SpiderJson(const GameSceneObjects& scene) {
    const auto* spider = scene.gameBoard->gameObject().GetComponent<SpiderController>();
    if (!spider || !spider->IsBossLevel() || !spider->visual) return nullptr;
    return Json{{"shown", spider->visual->shown()}, {"playing", spider->visual->Playing()}};
}

Json GoalJson(const GameSceneObjects& scene) {
    const auto* goals = scene.gameBoard->gameObject().GetComponent<LevelGoalController>();
    const LevelGoal* goal = goals ? goals->currentGoal() : nullptr;
    if (!goal) return nullptr;
    // "shown" is the number the goal display currently holds, which is read separately from
    // "count"; without a display it falls back to Left().
    Json j{{"type", goal->goalType == GoalType::CollectCards ? "CollectCards" : "FindGift"},
           {"target", goal->countTrigger},
           {"count", goals->count},
           {"shown", goals->goalUI ? goals->goalUI->shownNumber() : goals->Left()}};
    // "gifts" exists only for a FindGift goal; for CollectCards the key is left out, not null.
    if (goal->goalType == GoalType::FindGift) {
        Json gifts = Json::array();
        for (const GoalGift* gift : goals->spawnedGifts)
            gifts.push_back({{"cards", {gift->cardsIDs.First, gift->cardsIDs.Second}},
                             {"coveringLeft", gift->cardsOnTop},
                             {"collected", gift->isOpened}});
        j["gifts"] = std::move(gifts);
    }
    return j;
}

// One board card with its flags. The spider may be null, in which case "webTurns" is 0.
Json BoardCardJson(const Card& card, const SpiderController* spider) {
    const CardData& d = card.GetCardData();
    Json j = Json::object();
    j["id"] = d.cardID;
    j["open"] = d.isCardOpen;
    j["active"] = d.isCardActive;
    // The suit and number are written for active cards alone. A card that is open but not active
    // still lacks both keys, so a reader must test "active", not "open", before using them.
    if (d.isCardActive) {
        j["suit"] = SuitName(d.Suit());
        j["number"] = d.CardNumber();
    }
    j["frozen"] = d.isFrozen;
    j["lockStatus"] = LockStatusName(d.lockStatus);
    j["keyLockColor"] = KeyLockColorName(d.keyLockColor);
    // The web flag is separate from "lockStatus", which covers keys and locks. It comes from the
    // card while "webTurns" comes from the spider's list, so the two have different sources.
    j["webbed"] = d.isLocked;
    j["webTurns"] = WebTurns(spider, card);
    j["inStorage"] = d.isInStorage;
    return j;
}

// The dialog in front: the coin offer over the alert over the quit and level-end popups.
Json OpenDialog(const BoostSceneObjects& b) {
    // The first visible dialog is the one reported: an alert over the lost popup reads "alert",
    // and "lost" shows again once the alert has closed.
    if (b.shop && b.shop->moreCoinsPopup && b.shop->moreCoinsPopup->isVisible) return "moreCoins";
    if (b.alert && b.alert->isVisible) return "alert";
    if (b.quit && b.quit->isVisible) return "quit";
    if (b.gamePopup && b.gamePopup->Shown() == GamePopup::Source::Complete) return "complete";
    if (b.gamePopup && b.gamePopup->Shown() == GamePopup::Source::Lost) return "lost";
    return nullptr;
}

}  // namespace

// Null when the run has no quest map. The map's ui is used without a test, so it must exist
// whenever the map does.
static Json MapState(const HeadlessGame& game) {
    const QuestMapObjects& m = game.questMap();
    if (!m.map) return nullptr;
    Json map = Json::object();
    map["current"] = m.map->CurrentLevel();
    map["animating"] = m.ui->Animating();
    Json pins = Json::array();
    for (const LevelPin* pin : m.map->Pins()) {
        Json p = Json::object();
        p["level"] = pin->levelID;
        p["stars"] = pin->StarsAmount();
        p["unlocked"] = pin->Unlocked();
        p["saved"] = m.ui->SavedLevel(pin->levelID);
        // A pin may have no level definition; its three flags are then false and the keys are
        // still written.
        const LevelDefinition* def = pin->levelObject;
        p["ice"] = def && def->hasFreeze;
        p["keys"] = def && def->hasKeys;
        p["hard"] = def && def->isLevelHard;
        pins.push_back(std::move(p));
    }
    map["pins"] = std::move(pins);
    map["offer"] = m.shop && m.shop->moreCoinsPopup && m.shop->moreCoinsPopup->isVisible;
    const LevelPopup* popup = m.levelPopup;
    if (popup && popup->Shown()) {
        Json lp = Json::object();
        lp["level"] = popup->LevelShown();
        lp["header"] = popup->Header();
        lp["sub"] = popup->Sub();
        // A row is listed when the object its text hangs under is active, so the parent's flag is
        // tested, not the text's own. Hidden rows are left out of "rows" entirely.
        Json rows = Json::object();
        for (auto [name, row] : {std::pair{"standard", popup->standardRow},
                                 std::pair{"freeze", popup->freezeRow}, std::pair{"lock", popup->lockRow}})
            if (row && row->transform().parent() && row->transform().parent()->gameObject().activeSelf())
                rows[name] = row->text;
        lp["rows"] = std::move(rows);
        lp["price"] = popup->Price();
        map["levelPopup"] = std::move(lp);
    } else {
        map["levelPopup"] = nullptr;
    }
    return map;
}

// Works for both kinds of run, with or without a level scene. Without one, "level", "swap",
// "storage" and "result" are null, while "popup", "alert", "undo", "armed", "notice", "spider",
// "goal" and "items" are missing altogether.
Json ScriptState(const HeadlessGame& game) {
    Json s = Json::object();
    // The loading screen tells a run of the whole game from a bare level run, which has no map and
    // gets fixed values so that the same four keys are present in both.
    if (LoadingScreen* curtain = game.loadingScreen()) {
        s["scene"] = game.SceneName();
        s["loading"] = curtain->Loading();
        s["map"] = MapState(game);
        // A static counter of QuestMap, so it is not tied to this particular game object.
        s["ads"] = Json{{"interstitials", QuestMap::interstitialRequests}};
    } else {
        s["scene"] = "Game";
        s["loading"] = false;
        s["map"] = nullptr;
        s["ads"] = Json{{"interstitials", 0}};
    }
    s["gameState"] = GameStateName(GameManager::GameState());
    // The save controller may be null; coins, progress and item counts then read 0.
    SaveController* save = game.saveController();
    // HasScene() is asked before scene(), here and again below, because the scores live in the
    // level scene.
    const ScoresController* scores = game.HasScene() ? game.scene().scores : nullptr;
    s["score"] = scores ? scores->Score() : 0;
    s["combo"] = scores ? scores->Combo() : 0;
    s["coins"] = save ? save->playerData.Coins() : 0;
    s["stars"] = scores ? scores->GetStars() : 0;
    s["unlockedLevel"] = save ? save->playerData.progressData.unlockedLevel : 0;
    s["totalStars"] = save ? save->playerData.progressData.GetTotalStars() : 0;
    // Nothing below this return may run without a scene, as it all goes through game.scene().
    if (!game.HasScene()) {
        s["level"] = nullptr;
        s["swap"] = nullptr;
        s["stock"] = 0;
        s["board"] = Json::array();
        s["storage"] = nullptr;
        s["result"] = nullptr;
        return s;
    }
    const GameSceneObjects& scene = game.scene();
    s["level"] = GameManager::LevelID;
    s["swap"] = CardValue(scene.deck->swapCard);
    s["stock"] = scene.deck->swapsRemaining;
    Json board = Json::array();
    // The pool's active cards can include the swap card, which is reported under "swap" and
    // skipped here so that it is not taken for a board card.
    for (const Card* card : scene.cardPool->ActiveCards)
        if (card != scene.deck->swapCard)
            board.push_back(
                BoardCardJson(*card, scene.gameBoard->gameObject().GetComponent<SpiderController>()));
    s["board"] = std::move(board);
    // The slot's card is read only while the slot says it holds one.
    s["storage"] = scene.storage->IsCardStored() ? CardValue(scene.storage->storageCard) : Json(nullptr);
    const auto result = game.result();
    s["result"] = result ? Json(*result) : Json(nullptr);
    const BoostSceneObjects& b = scene.boost;
    s["popup"] = OpenDialog(b);
    s["alert"] = b.alert && b.alert->isVisible ? Json(b.alert->term()) : Json(nullptr);
    // The number of moves in the undo history, or 0 without an undo controller.
    s["undo"] = b.undo ? static_cast<int>(b.undo->Moves().size()) : 0;
    s["armed"] = b.unfreeze && b.unfreeze->wasClicked() ? Json("Unfreeze") : Json(nullptr);
    s["notice"] = b.notice && b.notice->IsShown() ? Json(b.notice->ShownText()) : Json(nullptr);
    s["spider"] = SpiderJson(scene);
    s["goal"] = GoalJson(scene);
    Json items = Json::object();
    // Starts at 1, as ParseItems does when it looks up a name, so the keys here are names that
    // "set items.NAME" searches. Item type 0 is not listed.
    for (int t = 1; t < ItemTypeCount; ++t)
        items[std::string(ItemTypeName(static_cast<ItemType>(t)))] =
            save ? save->playerData.storage.Get(static_cast<ItemType>(t)) : 0;
    s["items"] = std::move(items);
    return s;
}
