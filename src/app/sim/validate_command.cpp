/*
 * Checks the level lists named on the command line and turns what it finds into an exit status.
 * The whole command line is read before any file is validated, so a bad option after good file
 * names means that nothing is checked. Each file then goes through ValidateLevelFile, its problems
 * are printed in turn, and the sum over all files decides between 0 and 1.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/command_line.h"
#include "app/sim/subcommands.h"
#include "tools/levels/level_validator.h"

namespace {

void PrintValidateUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: peaks-sim validate FILE...\n\n"
                 "Checks level lists and prints every fault with its level index and card id:\n"
                 "  members the game cannot read, repeated card ids, more than 50 cards,\n"
                 "  bottomCardsIdList entries naming no card, isCardOpen disagreeing with the covering,\n"
                 "  a card covering a card with a higher id, a fixed value used twice, a startSwapCard\n"
                 "  already fixed on the board, more swaps than cards left, keys without a lock of\n"
                 "  their colour and locks without a key.\n\n"
                 "Exit status: 0 when every file is clean, 1 when a fault was found, 2 for bad usage.\n");
}

}  // namespace

int RunValidateCommand(int argc, char** argv) {
    CommandLine args("validate", argc, argv);
    std::vector<std::string> files;
    while (args.Next()) {
        if (args.IsHelp()) {
            PrintValidateUsage(stdout);
            return 0;
        }
        // The size test keeps front() off an empty argument and lets a lone "-" through as a file
        // name; "-x" has size 2 and is refused.
        if (args.Arg().size() > 1 && args.Arg().front() == '-') {
            args.Unknown();
            return 2;
        }
        files.emplace_back(args.Arg());
    }
    if (files.empty()) {
        PrintValidateUsage(stderr);
        return 2;
    }
    int faults = 0;
    for (const std::string& file : files) {
        const std::vector<LevelProblem> problems = ValidateLevelFile(file);
        for (const LevelProblem& p : problems) std::printf("%s\n", DescribeProblem(p, file).c_str());
        if (problems.empty()) std::printf("%s: no problems\n", file.c_str());
        faults += static_cast<int>(problems.size());
    }
    if (faults) std::printf("%d problem%s\n", faults, faults == 1 ? "" : "s");
    // The count itself is not returned: many systems keep only eight bits of an exit status, where
    // 256 faults would read as 0.
    return faults ? 1 : 0;
}
