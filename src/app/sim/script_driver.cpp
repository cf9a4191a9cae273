#include "app/sim/script_driver.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/script_state.h"
#include "app/sim/script_verbs.h"
#include "core/card.h"
#include "core/level_flow_stand_ins.h"
#include "core/level_list.h"
#include "core/scores_controller.h"
#include "core/storage_card.h"
#include "core/swap_deck.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/input_system.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "progression/lost_popup.h"
#include "scenes/headless_game.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "services/rewarded_ad_stand_in.h"
#include "special/bomb_controller.h"
#include "special/joker_controller.h"
#include "special/undo_controller.h"
#include "special/unfreeze_booster.h"

namespace {

using Json = nlohmann::ordered_json;

Json Texts(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const auto& t : texts) list.push_back(t);
    return list;
}

// Whether nlohmann can write the text: it refuses bytes that are not UTF-8.
bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

}  // namespace

ScriptDriver::ScriptDriver(const ScriptOptions& options) : _purchases(std::make_unique<Json>(Json::array())) {
    HeadlessGame::Options o;
    LevelPack pack = LoadLevelPack(options.levelsPath.empty() ? DefaultLevelListPath() : options.levelsPath);
    o.levels = std::move(pack.levels);
    o.spiderData = pack.spiderData.value_or(SpiderData{});
    o.goalData = std::move(pack.goalData);
    o.seed = options.seed;
    o.dataDir = options.dataDir;
    o.playerRecord = true;
    _game = std::make_unique<HeadlessGame>(std::move(o));
}

ScriptDriver::~ScriptDriver() = default;

Json ScriptDriver::Execute(const std::string& line) {
    Json answer = Json::object();
    answer["cmd"] = line;
    *_purchases = Json::array();
    WatchPurchases();
    Outcome error;
    if (!IsUtf8(line)) {
        error = "the line is not UTF-8 text";
    } else {
        const Script::ParsedLine parsed = Script::ParseLine(line);
        error = parsed.command ? Perform(*parsed.command) : parsed.error;
    }
    WatchPurchases();
    answer["ok"] = !error.has_value();
    if (error) answer["error"] = *error;
    answer["events"] = Texts(_game->TakeEvents());
    answer["log"] = Texts(_game->TakeLog());
    answer["purchases"] = *_purchases;
    answer["state"] = ScriptState(*_game);
    return answer;
}

std::string ScriptDriver::AnswerLine(const std::string& line) {
    return Execute(line).dump(-1, ' ', false, Json::error_handler_t::replace);
}

int ScriptDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << AnswerLine(line) << '\n';
        out.flush();
    }
    return 0;
}

ScriptDriver::Outcome ScriptDriver::Perform(const Script::Command& command) {
    // The ad stand-in lives in the scene: every scene hears the answer last set.
    if (_game->HasScene() && _game->scene().boost.adStandIn)
        _game->scene().boost.adStandIn->answer =
            static_cast<GameServices::RewardedAdStandIn::Answer>(_adAnswer);
    return std::visit([this](const auto& c) { return Do(c); }, command);
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Start& c) {
    const int count = static_cast<int>(_game->levels().size());
    if (c.level < 0 || c.level >= count)
        return "level " + std::to_string(c.level) + " out of range 0.." + std::to_string(count - 1);
    _game->StartLevel(c.level, _difficultyOverride);
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Resume&) {
    if (!_game->ResumeLevel()) return "no level in progress in the player record";
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Tap& c) {
    if (!_game->HasScene()) return "no level started";
    Card* card = _game->BoardCard(c.cardID);
    if (!card) return "no card " + std::to_string(c.cardID) + " on the board";
    _game->TapCard(*card);
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Draw&) {
    if (!_game->HasScene()) return "no level started";
    _game->TapStock();
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Store&) {
    if (!_game->HasScene()) return "no level started";
    if (!_game->scene().storage->IsUnlocked())
        return "the storage slot is locked (set storage 1, then start)";
    _game->TapStorage();
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Wait& c) {
    if (_game->HasScene()) _game->Advance(c.seconds);
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Continue&) {
    if (!_game->HasScene()) return "no level started";
    if (!WaitForPopup(static_cast<int>(GamePopup::Source::Lost))) return "the lost popup is not open";
    if (!PressLevelPopup(0)) return "the continue is not offered again before a replay or a win";
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Replay&) {
    if (!_game->HasScene()) return "no level started";
    if (!_game->result()) return "the level is still being played";
    _game->RunUntil([&] { return ShownLevelPopup() != 0; }, SettleSeconds);
    if (!PressLevelPopup(1)) return "no level-end popup is open";
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Next&) {
    if (!_game->HasScene()) return "no level started";
    if (!WaitForPopup(static_cast<int>(GamePopup::Source::Complete))) return "the complete popup is not open";
    const int loads = _game->sceneLoader()->questMapLoads;
    PressLevelPopup(2);
    if (_game->sceneLoader()->questMapLoads == loads) return "the complete popup did not leave for the map";
    // The map opens the next level at once after a win; its pin starts it (or resumes it).
    const std::optional<int> level = _game->LevelAfterQuestMap();
    if (!level) return "no next level";
    SaveController* save = _game->saveController();
    if (save && save->SaveData().SaveAvailable() && save->playerData.savedLevel == *level)
        _game->ResumeLevel();
    else
        _game->StartLevel(*level, _difficultyOverride);
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Undo&) {
    if (!_game->HasScene()) return "no level started";
    const BoostSceneObjects& b = _game->scene().boost;
    if (!b.undo->CanPress()) return "nothing to undo";
    return Press(b.undo->boostButton);
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::UseBooster& c) {
    if (!_game->HasScene()) return "no level started";
    const BoostSceneObjects& b = _game->scene().boost;
    if (c.booster == Script::Booster::Unfreeze) return Press(b.unfreeze->boostButton);
    return Press(c.booster == Script::Booster::Joker ? b.joker->boostButton : b.bomb->boostButton);
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Cancel&) {
    if (!_game->HasScene()) return "no level started";
    if (!_game->scene().boost.unfreeze->wasClicked()) return "no booster is armed";
    Engine::InputSystem::Get().PushBack();
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Offer& c) {
    if (!_game->HasScene()) return "no level started";
    MoreCoinsPopup* offer = _game->scene().boost.shop->moreCoinsPopup;
    if (!offer || !offer->isVisible) return "the coin offer is not open";
    return Press(c.choice == Script::OfferChoice::Watch ? offer->viewAdButton : offer->closePopupOverlay);
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::SetDifficulty& c) {
    _difficultyOverride = c.difficulty;
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::UnlockStorage&) {
    _game->UnlockStorage();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::SetAd& c) {
    _adAnswer = c.answer;
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::SetCoins& c) {
    SaveController* save = _game->saveController();
    save->playerData.SetCoins(c.coins);
    save->Save(false);
    if (_game->HasScene() && _game->scene().scores) _game->scene().scores->SetCoins(c.coins);
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::SetItems& c) {
    SaveController* save = _game->saveController();
    save->playerData.storage.Set(c.item, c.count);
    save->Save(false);
    if (_game->HasScene()) {
        const BoostSceneObjects& b = _game->scene().boost;
        for (Boost* boost :
             {static_cast<Boost*>(b.undo), static_cast<Boost*>(b.joker), static_cast<Boost*>(b.bomb)})
            boost->UpdateBoosterStorage();
    }
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Press(Engine::Button* button) {
    if (!Engine::InputSystem::Get().TapObject(button->gameObject()).target)
        return "the button cannot be pressed";
    Settle();
    return std::nullopt;
}

void ScriptDriver::Settle() {
    _game->Frames(1);
    _game->RunUntil(
        [this] {
            if (!_game->IsSettled()) return false;
            if (!_game->HasScene()) return true;
            const GameSceneObjects& s = _game->scene();
            const BoostSceneObjects& b = s.boost;
            if (b.adStandIn && b.adStandIn->Pending()) return false;
            const bool dialogsBusy = (b.gamePopup && b.gamePopup->LostPending()) ||
                                     (b.complete && b.complete->Sliding()) || (b.lost && b.lost->Sliding());
            return !dialogsBusy && !(s.scores && s.scores->IsTallying());
        },
        SettleSeconds);
}

int ScriptDriver::ShownLevelPopup() const {
    return static_cast<int>(_game->scene().boost.gamePopup->Shown());
}

bool ScriptDriver::WaitForPopup(int shown) {
    _game->RunUntil([&] { return ShownLevelPopup() == shown; }, SettleSeconds);
    return ShownLevelPopup() == shown;
}

bool ScriptDriver::PressLevelPopup(int which) {
    const BoostSceneObjects& b = _game->scene().boost;
    const GamePopup::Source shown = b.gamePopup->Shown();
    Engine::Button* button = nullptr;
    if (which == 0 && shown == GamePopup::Source::Lost) button = b.lost->continueButton;
    if (which == 1)
        button = shown == GamePopup::Source::Lost       ? b.lost->retryButton
                 : shown == GamePopup::Source::Complete ? b.complete->replayButton
                                                        : nullptr;
    if (which == 2 && shown == GamePopup::Source::Complete) button = b.complete->continueButton;
    return button && Engine::InputSystem::Get().TapObject(button->gameObject()).target != nullptr;
}

void ScriptDriver::WatchPurchases() {
    if (!_game->HasScene() || !_game->scene().boost.shop || (_watching && _watchedShop.Alive())) return;
    InGameShop* shop = _game->scene().boost.shop;
    _watchedShop = shop->GetLifetime();
    _watching = true;
    shop->OnPurchaseMade.Subscribe(shop->GetLifetime(), [this](std::int32_t price, const std::string& item) {
        SaveController* save = _game->saveController();
        _purchases->push_back(
            Json{{"price", price}, {"item", item}, {"coins", save ? save->playerData.Coins() : 0}});
    });
}
