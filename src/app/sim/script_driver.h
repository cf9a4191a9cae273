#pragma once
#include "platform/engine/lifetime.h"
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class HeadlessGame;

// One line of a script.
struct ScriptCommand {
    enum class Kind {
        Start,
        Tap,
        Draw,
        Store,
        Wait,
        State,
        SetDifficulty,
        SetStorage,
        Comment,
        Resume,
        Continue,
        Replay,
        Next,
        SetAd,
        SetCoins,
        Undo,
        Boost,
        SetItems,
        Offer
    };
    Kind kind = Kind::State;
    std::int32_t number = 0;  // level index, card id, storage flag, coins, ad answer (0 complete, 1 cancel, 2 fail)
    float value = 0;          // seconds, difficulty
    std::int32_t item = 0;    // set items.NAME: the ItemType; boost: 0 joker, 1 bomb; offer: 0 watch, 1 close
};

// A command, or the reason the line cannot be understood.
struct ParsedScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;
};
ParsedScriptLine ParseScriptCommand(std::string_view line);

struct ScriptOptions {
    std::string levelsPath;  // the level list; the shipped one when empty
    std::uint64_t seed = 1;  // seeds every named random generator
    std::string dataDir;     // preferences store folder; empty: kept in memory only
};

// `peaks-sim script`: plays the real Game scene on the headless backend from one command per
// line and answers each line with one JSON object on one line.
class ScriptDriver {
public:
    static constexpr float SettleSeconds = 30;
    static constexpr float MaxWaitSeconds = 3600;

    explicit ScriptDriver(const ScriptOptions& options);  // throws Orvane::Services::JsonRecordError
    ~ScriptDriver();

    nlohmann::ordered_json Execute(const std::string& line);
    // Reads stdin-style input to its end, writing and flushing one answer per line.
    int Run(std::istream& in, std::ostream& out);

    // The answer's "state" object.
    nlohmann::ordered_json State() const;

private:
    // Carries out a command; an error text when it cannot.
    std::optional<std::string> Perform(const ScriptCommand& command);
    std::optional<std::string> Tap(std::int32_t cardID);
    std::optional<std::string> Continue();
    std::optional<std::string> Replay();
    std::optional<std::string> Next();
    // Runs until the game settles and the level's dialogs and ads have answered.
    void Settle();
    // Waits (at most a few seconds of game time) for a level-end popup to be on screen.
    bool WaitForPopup(int shown);
    bool RealDialogs() const;
    // 0 none, 1 complete, 2 lost (the order of GamePopup::Source and of the stand-in's Shown).
    int ShownLevelPopup() const;
    // 0 the lost popup's continue, 1 replay or retry, 2 the complete popup's continue.
    bool PressLevelPopup(int which);
    std::optional<std::string> PerformBoost(const ScriptCommand& command);
    void WatchPurchases();

    std::unique_ptr<HeadlessGame> _game;
    std::optional<float> _difficultyOverride;
    bool _storageUnlockRequested = false;
    std::int32_t _adAnswer = 0;           // the rewarded video's answer (set ad)
    nlohmann::ordered_json _purchases;    // coins spent during the running command, with the wallet after
    Engine::Lifetime _watchedShop;  // the shop whose purchases are reported
    bool _watching = false;
};

int RunScriptCommand(int argc, char** argv);
