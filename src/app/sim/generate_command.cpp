/*
 * Makes the level list from a pack of layouts, or compares an existing list with what the pack
 * would make, or prints one layout as a table. GeneratePack builds the levels, which are turned
 * into text and parsed back before that text is compared or written. Data errors arrive as
 * JsonRecordError and end in exit code 1, as do a stale list and a failed write; a bad command
 * line gives 2.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/sim/command_line.h"
#include "app/sim/subcommands.h"
#include "core/level_list.h"
#include "tools/levels/board_fit.h"
#include "tools/levels/level_generator.h"

namespace {

void PrintGenerateUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: peaks-sim generate [--pack FILE] [--out FILE] [--check]\n"
                 "       peaks-sim generate --describe LAYOUT [--pack FILE]\n\n"
                 "Builds the level list from the pack (an ordered list of level entries, each naming a\n"
                 "layout description in the pack's folder): card ids in drawing order, the covering lists\n"
                 "from the cards' overlaps, open flags, the board centred for a phone in portrait at the\n"
                 "smallest cameraUnitsSize that fits, frozen cards; every level is then validated.\n\n"
                 "  --pack FILE        the pack (default: assets/levels/layouts/pack.json)\n"
                 "  --out FILE         where to write the level list (default: assets/levels/levels.json)\n"
                 "  --check            write nothing; exit 1 when the list differs from what the pack makes\n"
                 "  --describe LAYOUT  print the cards one layout makes, with ids, places and covering\n");
}

// Binary mode keeps line endings as they are, which the exact comparison of --check depends on. ok
// tells whether the file could be opened, so a missing file can be told from an empty one.
std::string ReadAll(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PrintSummary(const std::vector<GeneratedLevel>& levels) {
    std::printf("level layout                cards frozen units  board (w x h)\n");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const GeneratedLevel& g = levels[i];
        int frozen = 0;
        // A bool adds as 0 or 1, so this counts the frozen cards.
        for (const auto& c : g.level.cards) frozen += c.isFrozen;
        std::printf("%5zu %-20s %6zu %6d %5.1f  %5.2f x %5.2f%s\n", i, g.layout.c_str(), g.level.cards.size(),
                    frozen, g.level.cameraUnitsSize, g.bounds.Width(), g.bounds.Height(),
                    g.level.isLevelHard ? "  hard" : "");
    }
}

// Shows a layout by itself: it need not be listed in the pack, whose path serves just to find the
// folder.
int Describe(const std::string& packPath, const std::string& name) {
    // Keeps the slash: "a/b/pack.json" gives "a/b/". Without a slash, npos + 1 wraps to 0 and the
    // folder is empty, meaning the current directory.
    const std::string folder = packPath.substr(0, packPath.find_last_of('/') + 1);
    const Layout layout = LoadLayout(folder + name + ".json");
    // Apart from the name these are default settings, so what a pack entry sets for its level does
    // not show in this table.
    LevelSettings settings;
    settings.layout = name;
    const GeneratedLevel g = GenerateLevel(layout, settings, 0, folder + name + ".json");
    std::printf("%s: %s\n%zu cards, units size %.1f, board %.2f x %.2f\n", name.c_str(), layout.note.c_str(),
                g.level.cards.size(), g.level.cameraUnitsSize, g.bounds.Width(), g.bounds.Height());
    std::printf("  id       x       y   tilt  open  covers\n");
    for (const CardData& c : g.level.cards) {
        std::string covers;
        // Joins the ids with single spaces: 3 and 7 become "3 7", and a card that covers nothing
        // leaves the column empty.
        for (auto id : c.bottomCardsIdList) covers += (covers.empty() ? "" : " ") + std::to_string(id);
        std::printf("%4d %7.3f %7.3f %6.2f  %-4s  %s\n", c.cardID, c.position.x, c.position.y, c.rotation,
                    c.isCardOpen ? "yes" : "", covers.c_str());
    }
    return 0;
}

}  // namespace

int RunGenerateCommand(int argc, char** argv) {
    CommandLine args("generate", argc, argv);
    std::string pack = std::string(PEAKS_LAYOUTS_DIR) + "/pack.json";
    std::string out = DefaultLevelListPath();
    std::string describe;
    bool check = false;
    while (args.Next()) {
        if (args.IsHelp()) {
            PrintGenerateUsage(stdout);
            return 0;
        } else if (args.Is("--pack")) {
            auto v = args.Value("a file");
            if (!v) return 2;
            pack = *v;
        } else if (args.Is("--out")) {
            auto v = args.Value("a file");
            if (!v) return 2;
            out = *v;
        } else if (args.Is("--describe")) {
            auto v = args.Value("a layout name");
            if (!v) return 2;
            describe = *v;
        } else if (args.Is("--check")) {
            check = true;
        } else {
            args.Unknown();
            return 2;
        }
    }
    try {
        // Comes before the other modes, so --check and --out have no effect together with
        // --describe. It sits inside the try so that a faulty layout is reported like a faulty
        // pack.
        if (!describe.empty()) return Describe(pack, describe);
        const std::vector<GeneratedLevel> generated = GeneratePack(pack);
        std::vector<LevelDefinition> levels;
        // Copied, not moved: PrintSummary still needs the generated levels after the write.
        for (const auto& g : generated) levels.push_back(g.level);
        const std::string text = LevelPackText(PackOf(ReadJsonFile(pack), pack, std::move(levels)));
        // What the game will read must read back: a last check through its own loader.
        const std::size_t count = ParseLevelPack(text, out).levels.size();
        if (check) {
            bool ok = false;
            const std::string current = ReadAll(out, ok);
            // The comparison is byte for byte, so a difference in spacing alone makes the list
            // stale. A file that cannot be opened counts as different too.
            if (!ok || current != text) {
                std::printf("%s is not what %s makes: run peaks-sim generate\n", out.c_str(), pack.c_str());
                return 1;
            }
            std::printf("%s: up to date with %s (%zu levels)\n", out.c_str(), pack.c_str(), count);
            return 0;
        }
        // Opening truncates the old list, so this waits until the new text has been built and read
        // back; a faulty pack leaves the old file as it was.
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing pushes buffered text out, so a full disk shows up before success is printed. A
        // file that failed to open is caught here as well, since its stream is already in a failed
        // state.
        if (!file.flush()) {
            args.Fail("cannot write " + out);
            return 1;
        }
        PrintSummary(generated);
        std::printf("%zu levels written to %s\n", count, out.c_str());
        return 0;
    } catch (const Orvane::Services::JsonRecordError& e) {
        args.Fail(e.what());
        return 1;
    }
}
