#pragma once
#include <optional>
#include <string>
#include <vector>

// The command line of `peaks`.
struct GameOptions {
    std::string dataDir;       // empty: the player's data folder
    std::optional<int> level;  // 1-based on the command line, kept 0-based here
    std::string screenshot;
    std::string drawList;  // with --screenshot: what the frame shows, as JSON
    float after = 2.f;     // seconds of game time before the screenshot
    int width = 540, height = 960;
    double quitAfter = 0;                    // real seconds; 0 runs until the window closes
    bool guest = false;                      // the splash's guest path taken by itself
    int autoplay = 0;                        // moves the game makes by itself
    std::optional<unsigned long long> seed;  // a repeatable deal instead of a clock-seeded one
    std::string artSheet;
    bool help = false;
};

struct ParsedOptions {
    GameOptions options;
    std::string error;  // empty when the line was understood
};

ParsedOptions ParseGameOptions(const std::vector<std::string>& args);
std::string GameUsage();
