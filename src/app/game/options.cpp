/*
 * Turns the command line into a `ParsedOptions`, walking the arguments once from left to right.
 * Small parsers check each value's form and range, and the first failure returns with `error` set
 * and the options only partly filled, so callers must look at `error` first. A repeated option
 * overwrites the earlier value. Checks that need the level pack are left to the caller, as nothing
 * here reads a file.
 */
#include "app/game/options.h"

#include <cstdlib>

namespace {

// Takes the whole string or nothing: "12x" stops at "x" and fails. `strtol` clamps numbers too big
// for a long, and the range test then refuses them, which also keeps the cast to int exact. The
// empty string needs its own test because its `*end` is the terminator as well.
bool ParseInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseSeconds(const std::string& s, double& out) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Written as `!(v >= 0)` so that "nan" fails too, since each comparison with NaN is false. The
    // upper bound of one day also shuts out "inf".
    if (s.empty() || *end != '\0' || !(v >= 0) || v > 86400) return false;
    out = v;
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and fails. The outputs may be written even when the result is false, so use them only on
// success.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    return ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 8192 &&
           h <= 8192;
}

}  // namespace

std::string GameUsage() {
    return "Usage: peaks [options]\n"
           "  --data-dir DIR        keep the player's progress in DIR (default: $XDG_DATA_HOME/peaks)\n"
           "  --level L             start level L (1 is the first level)\n"
           "  --size WxH            window size in pixels (default 540x960)\n"
           "  --screenshot FILE     render offscreen, write a PNG after --after seconds of game time, exit\n"
           "  --after SECONDS       game time before the screenshot (default 2)\n"
           "  --draw-list FILE      with --screenshot: also write what the frame shows as JSON\n"
           "  --quit-after SECONDS  close the window after this many real seconds\n"
           "  --guest               choose the splash's guest path by itself (screenshots, demos)\n"
           "  --autoplay MOVES      let the game make this many moves by itself (screenshots, demos)\n"
           "  --seed N              deal the same cards every run\n"
           "  --art-sheet FILE      write every sprite of the game's art to one PNG and exit\n"
           "  --help                show this help\n";
}

ParsedOptions ParseGameOptions(const std::vector<std::string>& args) {
    ParsedOptions p;
    GameOptions& o = p.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop doesn't see it as an option.
        // It is taken whatever it looks like: `--data-dir --guest` names a folder "--guest". At
        // the end of the list it sets the error, and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                p.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still produces an
            // error.
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return p;
        } else if (a == "--level") {
            int level = 0;
            if (!value(v)) return p;
            if (!ParseInt(v, level) || level < 1) {
                p.error = "--level wants a level number from 1 on, not \"" + v + "\"";
                return p;
            }
            // Players count levels from 1, the level list from 0: `--level 1` stores 0. Left
            // unset, the option means no level was asked for.
            o.level = level - 1;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return p;
        } else if (a == "--draw-list") {
            if (!value(o.drawList)) return p;
        } else if (a == "--after") {
            double s = 0;
            if (!value(v)) return p;
            if (!ParseSeconds(v, s)) {
                p.error = "--after wants seconds, not \"" + v + "\"";
                return p;
            }
            o.after = static_cast<float>(s);
        } else if (a == "--size") {
            if (!value(v)) return p;
            if (!ParseSize(v, o.width, o.height)) {
                p.error = "--size wants WIDTHxHEIGHT between 64 and 8192, not \"" + v + "\"";
                return p;
            }
        } else if (a == "--quit-after") {
            if (!value(v)) return p;
            if (!ParseSeconds(v, o.quitAfter)) {
                p.error = "--quit-after wants seconds, not \"" + v + "\"";
                return p;
            }
        } else if (a == "--guest") {
            o.guest = true;
        } else if (a == "--autoplay") {
            if (!value(v)) return p;
            // Zero is accepted and means no automatic moves; the upper limit is the 1000000 of
            // `ParseInt`.
            if (!ParseInt(v, o.autoplay) || o.autoplay < 0) {
                p.error = "--autoplay wants a number of moves, not \"" + v + "\"";
                return p;
            }
        } else if (a == "--seed") {
            if (!value(v)) return p;
            char* end = nullptr;
            unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // `strtoull` would accept "-1" and wrap it to a huge number, so a leading minus is
            // refused. A number too large for the type becomes its largest value without an error.
            if (v.empty() || *end != '\0' || v[0] == '-') {
                p.error = "--seed wants a whole number, not \"" + v + "\"";
                return p;
            }
            o.seed = seed;
        } else if (a == "--art-sheet") {
            if (!value(o.artSheet)) return p;
        } else {
            p.error = "unknown option \"" + a + "\"";
            return p;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!o.drawList.empty() && o.screenshot.empty()) p.error = "--draw-list goes with --screenshot";
    return p;
}
