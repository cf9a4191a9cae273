#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/sim/script_commands.h"
#include "core/level_goal.h"
#include "core/spider_data.h"
#include "platform/engine/lifetime.h"

class HeadlessGame;
namespace Engine {
class Button;
}

struct ScriptOptions {
    std::string levelsPath;  // the level list; the shipped one when empty
    std::uint64_t seed = 1;  // seeds every named random generator
    std::string dataDir;     // preferences store folder; empty: kept in memory only
};

// `peaks-sim script`: plays the real Game scene on the headless backend from one command per
// line (script_verbs.h) and answers each line with one JSON object on one line.
class ScriptDriver {
public:
    static constexpr float SettleSeconds = 30;

    explicit ScriptDriver(const ScriptOptions& options);  // throws Orvane::Services::JsonRecordError
    ~ScriptDriver();

    // The answer to one line: "cmd", "ok", "error" when it cannot be carried out, "events",
    // "log", "purchases" and "state".
    nlohmann::ordered_json Execute(const std::string& line);
    // The answer as the driver writes it: one line of JSON text. Texts that are not UTF-8 (the
    // line itself, a logged text) are written with U+FFFD in their place.
    std::string AnswerLine(const std::string& line);
    // Reads stdin-style input to its end, writing and flushing one answer per line.
    int Run(std::istream& in, std::ostream& out);

private:
    using Outcome = std::optional<std::string>;  // an error text when the command cannot be carried out

    Outcome Perform(const Script::Command& command);
    Outcome Do(const Script::Comment&) { return std::nullopt; }
    Outcome Do(const Script::Report&) { return std::nullopt; }
    Outcome Do(const Script::Start& c);
    Outcome Do(const Script::Resume&);
    Outcome Do(const Script::Tap& c);
    Outcome Do(const Script::Draw&);
    Outcome Do(const Script::Store&);
    Outcome Do(const Script::Wait& c);
    Outcome Do(const Script::Continue&);
    Outcome Do(const Script::Replay&);
    Outcome Do(const Script::Next&);
    Outcome Do(const Script::Undo&);
    Outcome Do(const Script::UseBooster& c);
    Outcome Do(const Script::Cancel&);
    Outcome Do(const Script::Offer& c);
    Outcome Do(const Script::SetDifficulty& c);
    Outcome Do(const Script::UnlockStorage&);
    Outcome Do(const Script::SetAd& c);
    Outcome Do(const Script::SetCoins& c);
    Outcome Do(const Script::SetItems& c);
    Outcome Do(const Script::Launch&);
    Outcome Do(const Script::Guest&);
    Outcome Do(const Script::PressPin& c);
    Outcome Do(const Script::Play&);
    Outcome Do(const Script::Close&);
    Outcome Do(const Script::Home&);
    Outcome Do(const Script::Back&);

    // Runs until the game settles and the level's dialogs and ads have answered.
    void Settle();
    // Waits (at most a few seconds of game time) for a level-end popup to be on screen.
    bool WaitForPopup(int shown);
    // 0 none, 1 complete, 2 lost (the order of GamePopup::Source).
    int ShownLevelPopup() const;
    // 0 the lost popup's continue, 1 replay or retry, 2 the complete popup's continue.
    bool PressLevelPopup(int which);
    // A released tap on a booster's or a dialog's button, then the game settles.
    Outcome Press(Engine::Button* button);
    void WatchPurchases();

    // A run of the driver's own, or of the whole game after `launch`.
    void MakeGame(bool scenes);
    bool OnMap() const;

    ScriptOptions _options;
    SpiderData _spiderData{};  // the pack's, kept for a run made by `launch`
    LevelGoalData _goalData{};
    std::unique_ptr<HeadlessGame> _game;
    std::optional<float> _difficultyOverride;
    Script::AdAnswer _adAnswer = Script::AdAnswer::Complete;  // the rewarded videos' answer (set ad)
    std::unique_ptr<nlohmann::ordered_json> _purchases;       // coins spent during the running command
    Engine::Lifetime _watchedShop;                            // the shop whose purchases are reported
    bool _watching = false;
};
