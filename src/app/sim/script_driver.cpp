#include "app/sim/script_driver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/card.h"
#include "core/card_pool.h"
#include "core/game_manager.h"
#include "core/level_flow_stand_ins.h"
#include "core/level_list.h"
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
#include "progression/quit_popup.h"
#include "scenes/headless_game.h"
#include "services/in_game_shop.h"
#include "services/more_coins_popup.h"
#include "services/rewarded_ad_stand_in.h"
#include "special/bomb_controller.h"
#include "special/joker_controller.h"
#include "special/undo_controller.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(std::string_view text, float& out) {
    // from_chars for float is there in g++ 12; reject inf and nan.
    return ParseWhole(text, out) && std::isfinite(out);
}

const char* GameStateName(GameState s) {
    switch (s) {
        case GameState::Playing:
            return "Playing";
        case GameState::Idle:
            return "Idle";
        case GameState::Animating:
            return "Animating";
    }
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

const char* ColorName(KeyLockColor c) {
    switch (c) {
        case KeyLockColor::NoColor:
            return "NoColor";
        case KeyLockColor::Red:
            return "Red";
        case KeyLockColor::Green:
            return "Green";
        case KeyLockColor::Blue:
            return "Blue";
    }
    return "?";
}

Json CardValue(const Card* card) {
    if (!card) return nullptr;
    const CardData& d = card->GetCardData();
    return Json{{"id", d.cardID}, {"suit", SuitName(d.Suit())}, {"number", d.CardNumber()}};
}

Json BoardCardJson(const Card& card) {
    const CardData& d = card.GetCardData();
    Json j = Json::object();
    j["id"] = d.cardID;
    j["open"] = d.isCardOpen;
    j["active"] = d.isCardActive;
    if (d.isCardActive) {
        j["suit"] = SuitName(d.Suit());
        j["number"] = d.CardNumber();
    }
    j["frozen"] = d.isFrozen;
    j["lockStatus"] = LockStatusName(d.lockStatus);
    j["keyLockColor"] = ColorName(d.keyLockColor);
    j["webbed"] = d.isLocked;
    j["inStorage"] = d.isInStorage;
    return j;
}

Json Texts(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const auto& t : texts) list.push_back(t);
    return list;
}

}  // namespace

ParsedScriptLine ParseScriptCommand(std::string_view line) {
    const auto words = Words(line);
    if (words.empty()) return {std::nullopt, "empty line"};
    const std::string_view verb = words[0];
    if (verb.front() == '#') return {ScriptCommand{ScriptCommand::Kind::Comment}, ""};
    auto expectArgs = [&](std::size_t n, const char* usage) -> std::string {
        return words.size() == n + 1 ? "" : std::string("usage: ") + usage;
    };
    ScriptCommand c;
    if (verb == "start" || verb == "tap") {
        const bool start = verb == "start";
        if (auto e = expectArgs(1, start ? "start LEVEL" : "tap CARD_ID"); !e.empty())
            return {std::nullopt, e};
        if (!ParseWhole(words[1], c.number))
            return {std::nullopt, std::string(start ? "level" : "card id") +
                                      " must be an integer: " + std::string(words[1])};
        c.kind = start ? ScriptCommand::Kind::Start : ScriptCommand::Kind::Tap;
        return {c, ""};
    }
    if (verb == "resume" || verb == "continue" || verb == "replay" || verb == "next") {
        if (auto e = expectArgs(0, std::string(verb).c_str()); !e.empty()) return {std::nullopt, e};
        c.kind = verb == "resume"     ? ScriptCommand::Kind::Resume
                 : verb == "continue" ? ScriptCommand::Kind::Continue
                 : verb == "replay"   ? ScriptCommand::Kind::Replay
                                      : ScriptCommand::Kind::Next;
        return {c, ""};
    }
    if (verb == "draw" || verb == "store" || verb == "state") {
        if (auto e = expectArgs(0, std::string(verb).c_str()); !e.empty()) return {std::nullopt, e};
        c.kind = verb == "draw"    ? ScriptCommand::Kind::Draw
                 : verb == "store" ? ScriptCommand::Kind::Store
                                   : ScriptCommand::Kind::State;
        return {c, ""};
    }
    if (verb == "undo") {
        if (auto e = expectArgs(0, "undo"); !e.empty()) return {std::nullopt, e};
        c.kind = ScriptCommand::Kind::Undo;
        return {c, ""};
    }
    if (verb == "boost" || verb == "offer") {
        const bool boost = verb == "boost";
        if (auto e = expectArgs(1, boost ? "boost joker|bomb" : "offer watch|close"); !e.empty())
            return {std::nullopt, e};
        const std::string_view a = words[1];
        if (boost ? (a != "joker" && a != "bomb") : (a != "watch" && a != "close"))
            return {std::nullopt, std::string(boost ? "boosters: joker or bomb: " : "the offer: watch or close: ") +
                                      std::string(a)};
        c.kind = boost ? ScriptCommand::Kind::Boost : ScriptCommand::Kind::Offer;
        c.item = (a == "joker" || a == "watch") ? 0 : 1;
        return {c, ""};
    }
    if (verb == "wait") {
        if (auto e = expectArgs(1, "wait SECONDS"); !e.empty()) return {std::nullopt, e};
        if (!ParseFloat(words[1], c.value) || c.value < 0 || c.value > ScriptDriver::MaxWaitSeconds)
            return {std::nullopt, "seconds must be a number from 0 to 3600: " + std::string(words[1])};
        c.kind = ScriptCommand::Kind::Wait;
        return {c, ""};
    }
    if (verb == "set") {
        if (words.size() != 3)
            return {std::nullopt, "usage: set difficulty X | set storage 1 | set ad complete|cancel|fail | set coins N"};
        if (words[1] == "ad") {
            const std::string_view a = words[2];
            if (a != "complete" && a != "cancel" && a != "fail")
                return {std::nullopt, "the ad answers complete, cancel or fail: " + std::string(a)};
            c.kind = ScriptCommand::Kind::SetAd;
            c.number = a == "complete" ? 0 : a == "cancel" ? 1 : 2;
            return {c, ""};
        }
        if (words[1].rfind("items.", 0) == 0) {
            const std::string_view name = words[1].substr(6);
            bool known = false;
            for (int t = 1; t < ItemTypeCount; ++t)
                if (ItemTypeName(static_cast<ItemType>(t)) == name) {
                    c.item = t;
                    known = true;
                }
            if (!known) return {std::nullopt, "items are Undo, Joker, Bomb, Unfreeze or AddCards: " + std::string(name)};
            if (!ParseWhole(words[2], c.number) || c.number < 0)
                return {std::nullopt, "an item count must be a non-negative integer: " + std::string(words[2])};
            c.kind = ScriptCommand::Kind::SetItems;
            return {c, ""};
        }
        if (words[1] == "coins") {
            if (!ParseWhole(words[2], c.number) || c.number < 0)
                return {std::nullopt, "coins must be a non-negative integer: " + std::string(words[2])};
            c.kind = ScriptCommand::Kind::SetCoins;
            return {c, ""};
        }
        if (words[1] == "difficulty") {
            if (!ParseFloat(words[2], c.value) || c.value < 0 || c.value > 1)
                return {std::nullopt, "difficulty must be a number from 0 to 1: " + std::string(words[2])};
            c.kind = ScriptCommand::Kind::SetDifficulty;
            return {c, ""};
        }
        if (words[1] == "storage") {
            if (words[2] != "1")
                return {std::nullopt, "the storage slot can only be unlocked: set storage 1"};
            c.kind = ScriptCommand::Kind::SetStorage;
            c.number = 1;
            return {c, ""};
        }
        return {std::nullopt, "unknown setting: " + std::string(words[1])};
    }
    return {std::nullopt, "unknown command: " + std::string(verb)};
}

ScriptDriver::ScriptDriver(const ScriptOptions& options) {
    HeadlessGame::Options o;
    o.levels = LoadLevelList(options.levelsPath.empty() ? DefaultLevelListPath() : options.levelsPath);
    o.seed = options.seed;
    o.dataDir = options.dataDir;
    o.playerRecord = true;
    _game = std::make_unique<HeadlessGame>(std::move(o));
}

ScriptDriver::~ScriptDriver() = default;

std::optional<std::string> ScriptDriver::Tap(std::int32_t cardID) {
    if (!_game->HasScene()) return "no level started";
    Card* card = _game->BoardCard(cardID);
    if (!card) return "no card " + std::to_string(cardID) + " on the board";
    _game->TapCard(*card);
    Settle();
    return std::nullopt;
}

void ScriptDriver::Settle() {
    _game->Frames(1);
    _game->RunUntil(
        [this] {
            if (!_game->IsSettled()) return false;
            if (_game->ads() && _game->ads()->pending > 0) return false;
            if (_game->HasScene() && _game->scene().boost.adStandIn && _game->scene().boost.adStandIn->Pending())
                return false;
            if (!_game->HasScene()) return true;
            const GameSceneObjects& s = _game->scene();
            const BoostSceneObjects& b = s.boost;
            const bool dialogsBusy = (s.popups && s.popups->busy()) || (b.gamePopup && b.gamePopup->LostPending()) ||
                                     (b.complete && b.complete->Sliding()) || (b.lost && b.lost->Sliding());
            return !dialogsBusy && !(s.scores && s.scores->IsTallying());
        },
        SettleSeconds);
}

// The level-end dialogs the level driver shows: the real ones, or the recording stand-ins when
// the scene was built with those.
bool ScriptDriver::RealDialogs() const {
    return _game->scene().gameManager->gamePopup == _game->scene().boost.gamePopup;
}

int ScriptDriver::ShownLevelPopup() const {
    if (RealDialogs()) return static_cast<int>(_game->scene().boost.gamePopup->Shown());
    return static_cast<int>(_game->scene().popups->shown());
}

bool ScriptDriver::WaitForPopup(int shown) {
    _game->RunUntil([&] { return ShownLevelPopup() == shown; }, SettleSeconds);
    return ShownLevelPopup() == shown;
}

bool ScriptDriver::PressLevelPopup(int which) {
    const BoostSceneObjects& b = _game->scene().boost;
    if (!RealDialogs()) {
        StandInLevelPopups* popups = _game->scene().popups;
        return which == 0 ? popups->PressContinue() : which == 1 ? popups->PressReplay() : popups->PressNext();
    }
    const GamePopup::Source shown = b.gamePopup->Shown();
    Engine::Button* button = nullptr;
    if (which == 0 && shown == GamePopup::Source::Lost) button = b.lost->continueButton;
    if (which == 1) button = shown == GamePopup::Source::Lost       ? b.lost->retryButton
                             : shown == GamePopup::Source::Complete ? b.complete->replayButton
                                                                    : nullptr;
    if (which == 2 && shown == GamePopup::Source::Complete) button = b.complete->continueButton;
    return button && Engine::InputSystem::Get().TapObject(button->gameObject()).target != nullptr;
}

std::optional<std::string> ScriptDriver::Continue() {
    if (!_game->HasScene()) return "no level started";
    if (!WaitForPopup(static_cast<int>(GamePopup::Source::Lost))) return "the lost popup is not open";
    if (!PressLevelPopup(0)) return "the continue is not offered again before a replay or a win";
    Settle();
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Replay() {
    if (!_game->HasScene()) return "no level started";
    if (!_game->result()) return "the level is still being played";
    _game->RunUntil([&] { return ShownLevelPopup() != 0; }, SettleSeconds);
    if (!PressLevelPopup(1)) return "no level-end popup is open";
    Settle();
    return std::nullopt;
}

std::optional<std::string> ScriptDriver::Next() {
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

std::optional<std::string> ScriptDriver::Perform(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    if (_game->HasScene() && _game->scene().boost.adStandIn)
        _game->scene().boost.adStandIn->answer = static_cast<GameServices::RewardedAdStandIn::Answer>(_adAnswer);
    switch (c.kind) {
        case K::Start: {
            if (c.number < 0 || c.number >= static_cast<std::int32_t>(_game->levels().size()))
                return "level " + std::to_string(c.number) + " out of range 0.." +
                       std::to_string(static_cast<int>(_game->levels().size()) - 1);
            _game->StartLevel(c.number, _difficultyOverride);
            Settle();
            return std::nullopt;
        }
        case K::Resume:
            if (!_game->ResumeLevel()) return "no level in progress in the player record";
            Settle();
            return std::nullopt;
        case K::Continue: return Continue();
        case K::Replay: return Replay();
        case K::Next: return Next();
        case K::SetAd:
            _game->ads()->answer = static_cast<StandInRewardedAds::Outcome>(c.number);
            _adAnswer = c.number;
            return std::nullopt;
        case K::Undo:
        case K::Boost:
        case K::Offer:
        case K::SetItems:
            return PerformBoost(c);
        case K::SetCoins: {
            SaveController* save = _game->saveController();
            save->playerData.SetCoins(c.number);
            save->Save(false);
            if (_game->HasScene() && _game->scene().scores) _game->scene().scores->SetCoins(c.number);
            return std::nullopt;
        }
        case K::Tap:
            return Tap(c.number);
        case K::Draw:
            if (!_game->HasScene()) return "no level started";
            _game->TapStock();
            Settle();
            return std::nullopt;
        case K::Store:
            if (!_game->HasScene()) return "no level started";
            if (!_game->scene().storage->IsUnlocked())
                return "the storage slot is locked (set storage 1, then start)";
            _game->TapStorage();
            Settle();
            return std::nullopt;
        case K::Wait:
            if (_game->HasScene()) _game->Advance(c.value);
            return std::nullopt;
        case K::SetDifficulty:
            _difficultyOverride = c.value;
            return std::nullopt;
        case K::SetStorage:
            _game->UnlockStorage();
            return std::nullopt;
        case K::State:
        case K::Comment:
            return std::nullopt;
    }
    return std::nullopt;
}

// The player's tools: undo, the boosters, the item counts and the coin offer.
std::optional<std::string> ScriptDriver::PerformBoost(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    SaveController* save = _game->saveController();
    if (c.kind == K::SetItems) {
        save->playerData.storage.Set(static_cast<ItemType>(c.item), c.number);
        save->Save(false);
        if (_game->HasScene())
            for (Boost* b : {static_cast<Boost*>(_game->scene().boost.undo), static_cast<Boost*>(_game->scene().boost.joker),
                             static_cast<Boost*>(_game->scene().boost.bomb)})
                b->UpdateBoosterStorage();
        return std::nullopt;
    }
    if (!_game->HasScene()) return "no level started";
    const BoostSceneObjects& b = _game->scene().boost;
    b.adStandIn->answer = static_cast<GameServices::RewardedAdStandIn::Answer>(_adAnswer);
    Engine::Button* button = nullptr;
    if (c.kind == K::Undo) {
        if (!b.undo->CanPress()) return "nothing to undo";
        button = b.undo->boostButton;
    } else if (c.kind == K::Boost) {
        button = c.item == 0 ? b.joker->boostButton : b.bomb->boostButton;
    } else {
        MoreCoinsPopup* offer = b.shop->moreCoinsPopup;
        if (!offer || !offer->isVisible) return "the coin offer is not open";
        button = c.item == 0 ? offer->viewAdButton : offer->closePopupOverlay;
    }
    if (!Engine::InputSystem::Get().TapObject(button->gameObject()).target) return "the button cannot be pressed";
    Settle();
    return std::nullopt;
}

void ScriptDriver::WatchPurchases() {
    if (!_game->HasScene() || !_game->scene().boost.shop || (_watching && _watchedShop.Alive())) return;
    InGameShop* shop = _game->scene().boost.shop;
    _watchedShop = shop->GetLifetime();
    _watching = true;
    shop->OnPurchaseMade.Subscribe(shop->GetLifetime(), [this](std::int32_t price, const std::string& item) {
        SaveController* save = _game->saveController();
        _purchases.push_back(Json{{"price", price}, {"item", item}, {"coins", save ? save->playerData.Coins() : 0}});
    });
}

Json ScriptDriver::Execute(const std::string& line) {
    Json answer = Json::object();
    answer["cmd"] = line;
    _purchases = Json::array();
    WatchPurchases();
    const ParsedScriptLine parsed = ParseScriptCommand(line);
    std::optional<std::string> error = parsed.command ? Perform(*parsed.command) : parsed.error;
    WatchPurchases();
    answer["ok"] = !error.has_value();
    if (error) answer["error"] = *error;
    answer["events"] = Texts(_game->TakeEvents());
    answer["log"] = Texts(_game->TakeLog());
    answer["purchases"] = _purchases;
    answer["state"] = State();
    return answer;
}

Json ScriptDriver::State() const {
    Json s = Json::object();
    s["gameState"] = GameStateName(GameManager::GameState());
    SaveController* save = _game->saveController();
    const ScoresController* scores = _game->HasScene() ? _game->scene().scores : nullptr;
    s["score"] = scores ? scores->Score() : 0;
    s["combo"] = scores ? scores->Combo() : 0;
    s["coins"] = save ? save->playerData.Coins() : 0;
    s["stars"] = scores ? scores->GetStars() : 0;
    s["unlockedLevel"] = save ? save->playerData.progressData.unlockedLevel : 0;
    s["totalStars"] = save ? save->playerData.progressData.GetTotalStars() : 0;
    if (!_game->HasScene()) {
        s["level"] = nullptr;
        s["swap"] = nullptr;
        s["stock"] = 0;
        s["board"] = Json::array();
        s["storage"] = nullptr;
        s["result"] = nullptr;
        return s;
    }
    const GameSceneObjects& scene = _game->scene();
    s["level"] = GameManager::LevelID;
    s["swap"] = CardValue(scene.deck->swapCard);
    s["stock"] = scene.deck->swapsRemaining;
    Json board = Json::array();
    for (const Card* card : scene.cardPool->ActiveCards)
        if (card != scene.deck->swapCard) board.push_back(BoardCardJson(*card));
    s["board"] = std::move(board);
    s["storage"] = scene.storage->IsCardStored() ? CardValue(scene.storage->storageCard) : Json(nullptr);
    const auto result = _game->result();
    s["result"] = result ? Json(*result) : Json(nullptr);
    const auto shown = scene.popups ? scene.popups->shown() : StandInLevelPopups::Shown::None;
    s["popup"] = shown == StandInLevelPopups::Shown::Complete ? Json("complete")
                 : shown == StandInLevelPopups::Shown::Lost   ? Json("lost")
                                                              : Json(nullptr);
    const BoostSceneObjects& b = scene.boost;
    if (b.shop && b.shop->moreCoinsPopup && b.shop->moreCoinsPopup->isVisible) s["popup"] = "moreCoins";
    else if (b.alert && b.alert->isVisible) s["popup"] = "alert";
    else if (b.quit && b.quit->isVisible) s["popup"] = "quit";
    else if (b.gamePopup && b.gamePopup->Shown() == GamePopup::Source::Complete) s["popup"] = "complete";
    else if (b.gamePopup && b.gamePopup->Shown() == GamePopup::Source::Lost) s["popup"] = "lost";
    s["alert"] = b.alert && b.alert->isVisible ? Json(b.alert->term()) : Json(nullptr);
    s["undo"] = b.undo ? static_cast<int>(b.undo->Moves().size()) : 0;
    Json items = Json::object();
    for (int t = 1; t < ItemTypeCount; ++t)
        items[std::string(ItemTypeName(static_cast<ItemType>(t)))] = save ? save->playerData.storage.Get(static_cast<ItemType>(t)) : 0;
    s["items"] = std::move(items);
    return s;
}

int ScriptDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << Execute(line).dump() << '\n';
        out.flush();
    }
    return 0;
}

namespace {

void PrintScriptUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: peaks-sim script [--levels FILE] [--seed N] [--data-dir DIR]\n\n"
                 "Builds the Game scene headless and reads one command per line from standard input;\n"
                 "answers every line with one JSON object on one line.\n\n"
                 "  --levels FILE   level list (default: the shipped assets/levels/levels.json)\n"
                 "  --seed N        seed of every random generator (default 1)\n"
                 "  --data-dir DIR  preferences store folder (default: kept in memory)\n\n"
                 "commands:\n"
                 "  start L            deal level L (0-based) afresh\n"
                 "  tap ID             tap board card ID\n"
                 "  draw               tap the stock\n"
                 "  store              tap the storage slot\n"
                 "  wait S             run S seconds of game time\n"
                 "  state              report only\n"
                 "  set difficulty X   use difficulty X (0..1) from the next start\n"
                 "  set storage 1      unlock the storage slot from the next start\n"
                 "  resume             start the level saved in the player record, as the map does\n"
                 "  continue           the lost popup's continue (a rewarded ad, then 5 more cards)\n"
                 "  replay             the level-end popup's replay (pays the level's price)\n"
                 "  next               the complete popup's continue: starts the next level\n"
                 "  set ad complete|cancel|fail   how the next rewarded ads answer\n"
                 "  set coins N        set the wallet to N coins (saved)\n"
                 "  undo               press the undo button (paid from items, coins or the coin offer)\n"
                 "  boost joker|bomb   press the joker or the bomb booster\n"
                 "  offer watch|close  the coin offer: watch its video, or close it\n"
                 "  set items.NAME N   own N of Undo, Joker, Bomb, Unfreeze or AddCards (saved)\n"
                 "answers carry \"purchases\" (price, item, coins after) and state \"undo\" (moves kept),\n"
                 "\"items\", \"popup\" (complete, lost, moreCoins, alert, quit or null) and \"alert\"\n"
                 "(the term key of the message shown, or null)\n"
                 "  # ...              a comment\n");
}

}  // namespace

int RunScriptCommand(int argc, char** argv) {
    ScriptOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "peaks-sim script: %s needs %s\n", arg.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintScriptUsage(stdout);
            return 0;
        } else if (arg == "--levels") {
            const char* v = value("a file");
            if (!v) return 2;
            options.levelsPath = v;
        } else if (arg == "--seed") {
            const char* v = value("a number");
            if (!v || !ParseWhole(std::string_view(v), options.seed)) {
                std::fprintf(stderr, "peaks-sim script: --seed needs a non-negative integer\n");
                return 2;
            }
        } else if (arg == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return 2;
            options.dataDir = v;
        } else {
            std::fprintf(stderr, "peaks-sim script: unknown option '%s'\n\n", arg.c_str());
            PrintScriptUsage(stderr);
            return 2;
        }
    }
    try {
        ScriptDriver driver(options);
        return driver.Run(std::cin, std::cout);
    } catch (const Orvane::Services::JsonRecordError& e) {
        std::fprintf(stderr, "peaks-sim script: %s\n", e.what());
        return 1;
    }
}
