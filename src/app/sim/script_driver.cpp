/*
 * Carries out script lines on a headless game and answers each as JSON. Run reads a line, Execute
 * parses it, and Perform hands the command to the matching Do, which mostly taps the same buttons
 * a player would and then lets the game settle. An empty Outcome means success, a text is the
 * error in the answer. Launch replaces the game object, while the difficulty, the ad answer and
 * the level data are kept in the driver or carried over. Purchases reach the answer through a
 * subscription to the shop of the shown scene.
 */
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
#include "persistence/loading_screen.h"
#include "persistence/save_controller.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_system.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "progression/complete_popup.h"
#include "progression/game_popup.h"
#include "progression/level_pin.h"
#include "progression/level_popup.h"
#include "progression/lost_popup.h"
#include "progression/quest_map.h"
#include "progression/quest_map_ui_controller.h"
#include "progression/quit_popup.h"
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

// Starting from an array makes an empty list print as [] and not as null.
Json Texts(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const auto& t : texts) list.push_back(t);
    return list;
}

// Whether nlohmann can write the text: it refuses bytes that are not UTF-8.
bool IsUtf8(const std::string& text) {
    // Building the value does not check the bytes; dump does, and throws. The text it makes is not
    // needed.
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// The buttons count as shown once their scale is nearly 1, so a half-grown group at 0.5 is still
// waited for.
bool SplashButtonShown() {
    auto* buttons = Engine::World::Current().sceneManager().activeScene().Find("Buttons");
    return buttons && buttons->transform().localScale.x > 0.99f;
}

}  // namespace

// Begins without the app's scenes; Launch is what builds the whole game. A level list that cannot
// be loaded throws from here.
ScriptDriver::ScriptDriver(const ScriptOptions& options)
    : _options(options), _purchases(std::make_unique<Json>(Json::array())) {
    MakeGame(false);
}

// The first call loads the level pack; later calls reuse the levels and data at hand, so a launch
// does not read the file again.
void ScriptDriver::MakeGame(bool scenes) {
    HeadlessGame::Options o;
    if (_game) {
        // Taken from the old game while it still exists; this has to stay ahead of the reset
        // below.
        o.levels = _game->levels();
        o.spiderData = _spiderData;
        o.goalData = _goalData;
    } else {
        LevelPack pack =
            LoadLevelPack(_options.levelsPath.empty() ? DefaultLevelListPath() : _options.levelsPath);
        o.levels = std::move(pack.levels);
        // The members keep their own copy for a later call.
        o.spiderData = _spiderData = pack.spiderData.value_or(SpiderData{});
        o.goalData = _goalData = std::move(pack.goalData);
    }
    o.seed = _options.seed;
    o.dataDir = _options.dataDir;
    o.playerRecord = true;
    o.scenes = scenes;
    // The watched shop goes away with the old game, so the next WatchPurchases has to subscribe
    // anew.
    _watching = false;
    // Assigning alone would construct the new game before destroying the old one.
    _game.reset();  // one world at a time
    _game = std::make_unique<HeadlessGame>(std::move(o));
}

ScriptDriver::~ScriptDriver() = default;

Json ScriptDriver::Execute(const std::string& line) {
    Json answer = Json::object();
    answer["cmd"] = line;
    *_purchases = Json::array();
    // Subscribes before the command runs, so that what it buys is already recorded.
    WatchPurchases();
    Outcome error;
    if (!IsUtf8(line)) {
        error = "the line is not UTF-8 text";
    } else {
        const Script::ParsedLine parsed = Script::ParseLine(line);
        error = parsed.command ? Perform(*parsed.command) : parsed.error;
    }
    // The command may have brought up another scene with another shop; this picks it up before the
    // answer is finished.
    WatchPurchases();
    answer["ok"] = !error.has_value();
    if (error) answer["error"] = *error;
    // Collected after the command, so the answer carries what it caused.
    answer["events"] = Texts(_game->TakeEvents());
    answer["log"] = Texts(_game->TakeLog());
    answer["purchases"] = *_purchases;
    answer["state"] = ScriptState(*_game);
    return answer;
}

// The echoed "cmd" can hold bytes that are not UTF-8. The replace handler substitutes them where
// the default would throw, so even such a line gets its answer. An indent of -1 keeps the object
// on one line.
std::string ScriptDriver::AnswerLine(const std::string& line) {
    return Execute(line).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Returns 0 even when commands failed, since each failure is told in its own answer.
int ScriptDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        // Input with Windows line endings leaves a carriage return after getline, which would
        // otherwise become part of the command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << AnswerLine(line) << '\n';
        // A program that drives this through a pipe waits for the answer before it sends the next
        // line; an unflushed answer would leave both sides waiting.
        out.flush();
    }
    return 0;
}

ScriptDriver::Outcome ScriptDriver::Perform(const Script::Command& command) {
    // The ad stand-in lives in the scene: every scene hears the answer last set.
    if (_game->HasScene() && _game->scene().boost.adStandIn)
        _game->scene().boost.adStandIn->answer =
            static_cast<GameServices::RewardedAdStandIn::Answer>(_adAnswer);
    // Overload resolution picks the Do for the command's type, so a new alternative in
    // Script::Command does not compile without one.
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

// Checks just that the card is on the board. Whether the tap was a legal move is no error here;
// the state in the answer tells.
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

// Does not settle afterwards, so the answer can show the game in the middle of an animation.
// Without a game scene no time passes and the command still succeeds.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Wait& c) {
    if (_game->HasScene()) _game->Advance(c.seconds);
    return std::nullopt;
}

// The popup may still be on its way after the last move, so it is waited for before the press.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Continue&) {
    if (!_game->HasScene()) return "no level started";
    if (!WaitForPopup(static_cast<int>(GamePopup::Source::Lost))) return "the lost popup is not open";
    if (!PressLevelPopup(0)) return "the continue is not offered again before a replay or a win";
    Settle();
    return std::nullopt;
}

// Accepts either level-end popup: it waits until one is shown, and PressLevelPopup picks the retry
// or the replay button.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Replay&) {
    if (!_game->HasScene()) return "no level started";
    if (!_game->result()) return "the level is still being played";
    _game->RunUntil([&] { return ShownLevelPopup() != 0; }, SettleSeconds);
    if (!PressLevelPopup(1)) return "no level-end popup is open";
    Settle();
    return std::nullopt;
}

bool ScriptDriver::OnMap() const {
    return _game->questMap().map != nullptr;
}

// Discards the running game for one with scenes. The wait ends when the splash is left or its
// buttons are up, and gives up after 5 seconds without an error; the state then tells which scene
// shows.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Launch&) {
    MakeGame(true);
    _game->Launch();
    // The guest path is offered once the wait for a remembered sign-in is over.
    _game->RunUntil([this] { return _game->SceneName() != "Splash" || SplashButtonShown(); }, 5);
    return std::nullopt;
}

// The loading screen exists just in a game made with scenes, so this also refuses a session that
// was never launched.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Guest&) {
    if (!_game->loadingScreen() || _game->SceneName() != "Splash")
        return "the splash is not shown (launch first)";
    auto* guest = Engine::World::Current().sceneManager().activeScene().Find("GuestButton");
    if (!guest || !Engine::InputSystem::Get().TapObject(*guest).target)
        return "the guest button cannot be pressed";
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::PressPin& c) {
    if (!OnMap()) return "the quest map is not shown";
    const auto& pins = _game->questMap().map->Pins();
    if (c.level < 0 || c.level >= static_cast<int>(pins.size())) return "no pin " + std::to_string(c.level);
    LevelPin& pin = *pins[static_cast<std::size_t>(c.level)];
    if (!pin.Unlocked()) return "pin " + std::to_string(c.level) + " is locked";
    _game->questMap().map->ScrollTo(c.level);  // as a player scrolls to it first
    return Press(pin.button);
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Play&) {
    if (!OnMap() || !_game->questMap().levelPopup->Shown()) return "no level popup is open";
    return Press(_game->questMap().levelPopup->playButton);
}

// The coin offer is tried before the popup it can cover. With both open on the map, the first
// close shuts the offer and the second the level popup.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Close&) {
    if (OnMap()) {
        const QuestMapObjects& m = _game->questMap();
        if (m.shop->moreCoinsPopup && m.shop->moreCoinsPopup->Shown())
            return Press(m.shop->moreCoinsPopup->closePopupOverlay);
        if (m.levelPopup->Shown()) return Press(m.levelPopup->closeButton);
        return "no popup is open";
    }
    if (!_game->HasScene()) return "no popup is open";
    const BoostSceneObjects& b = _game->scene().boost;
    if (b.shop && b.shop->moreCoinsPopup && b.shop->moreCoinsPopup->Shown())
        return Press(b.shop->moreCoinsPopup->closePopupOverlay);
    if (b.quit && b.quit->Shown()) return Press(b.quit->closeButton);
    return "no popup is open";
}

// Each popup has its own way out to the map: home on the lost one, quit on the quit one, continue
// on the complete one.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Home&) {
    if (!_game->HasScene()) return "no level popup is shown";
    const BoostSceneObjects& b = _game->scene().boost;
    if (b.lost && b.lost->Shown()) return Press(b.lost->homeButton);
    if (b.quit && b.quit->Shown()) return Press(b.quit->quitButton);
    if (b.complete && b.complete->Shown()) return Press(b.complete->continueButton);
    return "no popup with a home button is shown";
}

// Nothing is checked first, so this succeeds even when no part of the game reacts.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Back&) {
    Engine::InputSystem::Get().PushBack();
    Settle();
    return std::nullopt;
}

// Works in two ways: a launched game really travels to the map, while a lone game scene has no map
// and the step to the next level is made here.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Next&) {
    if (!_game->HasScene()) return "no level started";
    if (!WaitForPopup(static_cast<int>(GamePopup::Source::Complete))) return "the complete popup is not open";
    if (_game->loadingScreen()) {
        // The whole game: the continue goes to the map, which walks on and opens the next popup.
        PressLevelPopup(2);
        Settle();
        return OnMap() ? std::nullopt : Outcome("the complete popup did not leave for the map");
    }
    // Without a map scene, the loader's count is the sign that the popup asked to leave; an
    // unchanged count means the press had no effect.
    const int loads = _game->sceneLoader()->questMapLoads;
    PressLevelPopup(2);
    if (_game->sceneLoader()->questMapLoads == loads) return "the complete popup did not leave for the map";
    // The map opens the next level at once after a win; its pin starts it (or resumes it).
    const std::optional<int> level = _game->LevelAfterQuestMap();
    if (!level) return "no next level";
    // Resumes when the record holds the very level that comes next, otherwise starts it fresh:
    // with level 4 next, a saved 4 is resumed, and a saved 2 leads to a new start of 4.
    SaveController* save = _game->saveController();
    if (save && save->SaveData().SaveAvailable() && save->playerData.savedLevel == *level)
        _game->ResumeLevel();
    else
        _game->StartLevel(*level, _difficultyOverride);
    Settle();
    return std::nullopt;
}

// Asked first so that an empty history gets its own message instead of a press without effect.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Undo&) {
    if (!_game->HasScene()) return "no level started";
    const BoostSceneObjects& b = _game->scene().boost;
    if (!b.undo->CanPress()) return "nothing to undo";
    return Press(b.undo->boostButton);
}

// Success means that the button took the tap, not that the booster was used.
ScriptDriver::Outcome ScriptDriver::Do(const Script::UseBooster& c) {
    if (!_game->HasScene()) return "no level started";
    const BoostSceneObjects& b = _game->scene().boost;
    if (c.booster == Script::Booster::Unfreeze) return Press(b.unfreeze->boostButton);
    return Press(c.booster == Script::Booster::Joker ? b.joker->boostButton : b.bomb->boostButton);
}

// The unfreeze booster is the one that stays armed until a card is chosen, so it alone is asked;
// the back input then leaves it.
ScriptDriver::Outcome ScriptDriver::Do(const Script::Cancel&) {
    if (!_game->HasScene()) return "no level started";
    if (!_game->scene().boost.unfreeze->wasClicked()) return "no booster is armed";
    Engine::InputSystem::Get().PushBack();
    Settle();
    return std::nullopt;
}

ScriptDriver::Outcome ScriptDriver::Do(const Script::Offer& c) {
    InGameShop* shop = OnMap()             ? _game->questMap().shop
                       : _game->HasScene() ? _game->scene().boost.shop
                                           : nullptr;
    if (!shop) return "no level started";
    MoreCoinsPopup* offer = shop->moreCoinsPopup;
    if (!offer || !offer->isVisible) return "the coin offer is not open";
    return Press(c.choice == Script::OfferChoice::Watch ? offer->viewAdButton : offer->closePopupOverlay);
}

// Kept in the driver and handed to each later Start, and to Next when it starts a level fresh; a
// level in play is not changed.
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

// Writes the player record first, then tells the running level, whose score controller is set
// separately.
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
        // The casts give the braced list one element type; three different pointer types could not
        // form one. The refresh makes the buttons show the new counts.
        for (Boost* boost :
             {static_cast<Boost*>(b.undo), static_cast<Boost*>(b.joker), static_cast<Boost*>(b.bomb)})
            boost->UpdateBoosterStorage();
    }
    return std::nullopt;
}

// Taps through the input system instead of calling the handler, so a button that cannot be hit is
// reported as an error. The pointer must not be null.
ScriptDriver::Outcome ScriptDriver::Press(Engine::Button* button) {
    if (!Engine::InputSystem::Get().TapObject(button->gameObject()).target)
        return "the button cannot be pressed";
    Settle();
    return std::nullopt;
}

// Lets the game run until nothing is moving, so that the next command meets a resting scene. The
// limit is SettleSeconds, and running out of it is not reported.
void ScriptDriver::Settle() {
    // One frame lets the input take effect; tested at once, the game could still look settled from
    // before.
    _game->Frames(1);
    _game->RunUntil(
        [this] {
            if (LoadingScreen* curtain = _game->loadingScreen(); curtain && curtain->Loading()) return false;
            if (OnMap() && _game->questMap().ui->Animating()) return false;
            if (!_game->IsSettled()) return false;
            // On the map or the splash there is no game scene to ask, so this has to come before
            // scene() is used.
            if (!_game->HasScene()) return true;
            const GameSceneObjects& s = _game->scene();
            const BoostSceneObjects& b = s.boost;
            if (b.adStandIn && b.adStandIn->Pending()) return false;
            // LostPending covers the gap in which the lost popup is due but not yet sliding, when
            // the board itself is already still.
            const bool dialogsBusy = (b.gamePopup && b.gamePopup->LostPending()) ||
                                     (b.complete && b.complete->Sliding()) || (b.lost && b.lost->Sliding());
            return !dialogsBusy && !(s.scores && s.scores->IsTallying());
        },
        SettleSeconds);
}

// Gives 0 when no popup is shown, which Replay relies on. Needs a game scene, so callers test
// HasScene first.
int ScriptDriver::ShownLevelPopup() const {
    return static_cast<int>(_game->scene().boost.gamePopup->Shown());
}

// Asks again after the wait, because RunUntil also ends when the time is up.
bool ScriptDriver::WaitForPopup(int shown) {
    _game->RunUntil([&] { return ShownLevelPopup() == shown; }, SettleSeconds);
    return ShownLevelPopup() == shown;
}

// which names the button: 0 continues a lost level, 1 replays after either ending, 2 goes on from
// a completed one. A number that does not fit the shown popup leaves the button null, and the
// result is false.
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
    // The coin door of the scene that shows: the map's or the level's.
    InGameShop* shop = OnMap()             ? _game->questMap().shop
                       : _game->HasScene() ? _game->scene().boost.shop
                                           : nullptr;
    // One subscription per shop: a second one on a living shop would list each purchase twice.
    if (!shop || (_watching && _watchedShop.Alive())) return;
    _watchedShop = shop->GetLifetime();
    _watching = true;
    // Bound to the shop's own lifetime, so it ends with the scene. The coins are read when the
    // event arrives, and are 0 without a save controller.
    shop->OnPurchaseMade.Subscribe(shop->GetLifetime(), [this](std::int32_t price, const std::string& item) {
        SaveController* save = _game->saveController();
        _purchases->push_back(
            Json{{"price", price}, {"item", item}, {"coins", save ? save->playerData.Coins() : 0}});
    });
}
