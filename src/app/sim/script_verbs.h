#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/sim/script_commands.h"

// The verbs of `peaks-sim script` in one table: each verb's words, its arguments, its help line
// and its parser into a typed command. The parser and the help are read from the same rows, so
// the usage shown can never differ from what is understood.
namespace Script {

// A command, or the reason the line cannot be understood.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};
ParsedLine ParseLine(std::string_view line);

// The command list of `peaks-sim script --help`.
std::string CommandsHelp();

}  // namespace Script
