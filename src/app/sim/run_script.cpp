/*
 * Starts a scripted session: the options go into a ScriptOptions, and a ScriptDriver then answers
 * standard input on standard output until the input ends. Errors that stop the session go to
 * standard error, so the answers stay one JSON object per line.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include "app/sim/command_line.h"
#include "app/sim/script_driver.h"
#include "app/sim/script_verbs.h"
#include "app/sim/subcommands.h"
#include "platform/services/json_record_error.h"

namespace {

// The list of commands is filled in from the verb table through "%s", so the help follows the
// verbs that the parser knows.
void PrintScriptUsage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: peaks-sim script [--levels FILE] [--seed N] [--data-dir DIR]\n\n"
        "Builds the Game scene headless and reads one command per line from standard input;\n"
        "answers every line with one JSON object on one line.\n\n"
        "  --levels FILE   level list (default: the shipped assets/levels/levels.json)\n"
        "  --seed N        seed of every random generator (default 1)\n"
        "  --data-dir DIR  preferences store folder (default: kept in memory)\n\n"
        "%s"
        "answers carry \"cmd\", \"ok\", \"error\" (when a line cannot be carried out), \"events\", \"log\",\n"
        "\"purchases\" (price, item, coins after) and \"state\" with \"undo\" (moves kept), \"items\",\n"
        "\"popup\" (complete, lost, moreCoins, alert, quit or null) and \"alert\" (the term key of the\n"
        "message shown, or null)\n",
        Script::CommandsHelp().c_str());
}

}  // namespace

int RunScriptCommand(int argc, char** argv) {
    CommandLine args("script", argc, argv);
    ScriptOptions options;
    // This loop only collects values; a bad option returns 2 before a level list is read or a
    // scene is built.
    while (args.Next()) {
        if (args.IsHelp()) {
            PrintScriptUsage(stdout);
            return 0;
        }
        if (args.Is("--levels")) {
            auto v = args.Value("a file");
            if (!v) return 2;
            options.levelsPath = *v;
        } else if (args.Is("--seed")) {
            auto v = args.Number<std::uint64_t>("a non-negative integer", 0, UINT64_MAX);
            if (!v) return 2;
            options.seed = *v;
        } else if (args.Is("--data-dir")) {
            auto v = args.Value("a folder");
            if (!v) return 2;
            options.dataDir = *v;
        } else {
            args.Unknown();
            return 2;
        }
    }
    // The constructor belongs inside the try: it loads the level list, and a list that cannot be
    // read ends here with code 1.
    try {
        ScriptDriver driver(options);
        return driver.Run(std::cin, std::cout);
    } catch (const Orvane::Services::JsonRecordError& e) {
        args.Fail(e.what());
        return 1;
    }
}
