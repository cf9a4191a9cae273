// The driver's line parser and the answer it writes: any bytes on a line get exactly one answer,
// a JSON object that reads back; an accepted line comes back exactly as sent, one that is not
// UTF-8 is refused; a line that parses is a typed command within the ranges of its verb.
#include <nlohmann/json.hpp>
#include <string>

#include "app/sim/script_driver.h"
#include "app/sim/script_verbs.h"
#include "fuzz_target.h"

namespace {

using Json = nlohmann::json;

void CheckRanges(const Script::Command& command) {
    if (const auto* wait = std::get_if<Script::Wait>(&command))
        FuzzCheck(wait->seconds >= 0 && wait->seconds <= Script::MaxWaitSeconds, "a wait of 0 to 3600 s");
    if (const auto* set = std::get_if<Script::SetDifficulty>(&command))
        FuzzCheck(set->difficulty >= 0 && set->difficulty <= 1, "a difficulty of 0 to 1");
    if (const auto* set = std::get_if<Script::SetCoins>(&command))
        FuzzCheck(set->coins >= 0, "coins not negative");
    if (const auto* set = std::get_if<Script::SetItems>(&command)) {
        const int item = static_cast<int>(set->item);
        FuzzCheck(item > 0 && item < ItemTypeCount, "an item other than coins");
        FuzzCheck(set->count >= 0, "an item count not negative");
    }
}

// One driver for every input, with no level dealt: a deal runs the game for a while and is
// left out, every other command is carried out and answered. It is never destroyed: at exit the
// log's statics may already be gone.
ScriptDriver& Driver() {
    static ScriptDriver* const driver = new ScriptDriver(ScriptOptions{});
    return *driver;
}

bool AnswerDriverLine(std::string_view input) {
    const std::string line(input.substr(0, input.find('\n')));  // the driver reads line by line
    const Script::ParsedLine parsed = Script::ParseLine(line);
    FuzzCheck(parsed.command.has_value() != !parsed.error.empty(), "a command or the reason there is none");
    if (parsed.command) CheckRanges(*parsed.command);
    if (parsed.command && std::holds_alternative<Script::Start>(*parsed.command)) return true;

    const std::string text = Driver().AnswerLine(line);
    FuzzCheck(text.find('\n') == std::string::npos, "one answer line");
    Json answer;
    try {
        answer = Json::parse(text);
    } catch (const Json::exception& e) {
        FuzzFailure(std::string("the answer is not JSON: ") + e.what());
    }
    FuzzCheck(answer.is_object() && answer["cmd"].is_string() && answer["ok"].is_boolean() &&
                  answer["state"].is_object(),
              "the answer has cmd, ok and state");
    const bool echoed = answer["cmd"] == line;
    FuzzCheck(echoed || answer["error"] == "the line is not UTF-8 text",
              "a line is echoed unless it is not UTF-8");
    FuzzCheck(!answer["ok"].get<bool>() || (echoed && parsed.command),
              "only a parsed, echoed line is carried out");
    if (echoed && !parsed.command)
        FuzzCheck(answer["error"] == parsed.error, "a bad line is answered with its reason");
    return parsed.command.has_value();
}

}  // namespace

PEAKS_FUZZ_TARGET("driver_line", AnswerDriverLine);
