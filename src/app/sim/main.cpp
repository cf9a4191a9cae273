// peaks-sim: the game on the headless backend, for designers and bug reports.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/sim/subcommands.h"

namespace {

struct Subcommand {
    const char* name;
    const char* summary;
    int (*run)(int argc, char** argv);  // argv[0] is the subcommand's name
};

// Both the usage text and the dispatch in main read this table, so a new entry is listed and
// callable at once.
const Subcommand kSubcommands[] = {
    {"script", "play the Game scene from commands on standard input, one JSON answer per line",
     RunScriptCommand},
    {"validate", "check a level list: every fault with its level and card", RunValidateCommand},
    {"generate", "build the level list from the layout descriptions", RunGenerateCommand},
    {"balance", "play every level many times with the automatic player", RunBalanceCommand},
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "usage: peaks-sim <command> [options]\n\ncommands:\n");
    for (const auto& s : kSubcommands) std::fprintf(to, "  %-10s %s\n", s.name, s.summary);
    std::fprintf(to, "\n'peaks-sim <command> --help' describes a command's options.\n");
}

}  // namespace

int main(int argc, char** argv) {
    // A missing command is an error, with usage on standard error and code 2; help that was asked
    // for goes to standard output with code 0.
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return 0;
    }
    // Shifts the arguments by one: "peaks-sim balance --seed 3" reaches RunBalanceCommand with
    // argc 3 and argv[0] "balance". The subcommand's return value becomes the exit code.
    for (const auto& s : kSubcommands)
        if (name == s.name) return s.run(argc - 1, argv + 1);
    std::fprintf(stderr, "peaks-sim: unknown command '%s'\n\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}
