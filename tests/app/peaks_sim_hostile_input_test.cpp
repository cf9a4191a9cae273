// Bytes that are not UTF-8, in a driver line or in a text the game logs, are answered like any
// bad line: the driver stays up and every answer is a JSON line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/driver_process.h"

namespace {

using Json = nlohmann::json;

const std::string Replacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(PeaksSimHostileInput, LinesThatAreNotUtf8AreRefusedAndLeaveTheGameAlone) {
    Harness::DriverProcess sim({"script", "--seed", "7", "--levels",
                                std::string(PEAKS_SOURCE_DIR) + "/tests/support/board_levels.json"});
    ASSERT_EQ(sim.Send("start 2")["ok"], true);
    const Json before = sim.Send("state")["state"];
    const char* lines[] = {
        "draw \xFF",              // a byte that never occurs in UTF-8
        "tap \x80",               // a lone continuation byte
        "draw\xC3",               // a sequence cut short
        "# caf\xC3 au lait",      // even in a comment
        "\xC0\xAF",               // an overlong "/"
        "tap \xED\xA0\x80",       // a surrogate half
        "start \xF4\x90\x80\x80"  // beyond U+10FFFF
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const Json a = sim.Send(line);
        EXPECT_EQ(a["ok"], false);
        EXPECT_EQ(a["error"], "the line is not UTF-8 text");
        EXPECT_NE(a["cmd"].get<std::string>().find(Replacement), std::string::npos);
        EXPECT_TRUE(a["events"].empty());
        EXPECT_EQ(a["state"], before);
    }
    // Valid text beyond ASCII is a line like any other.
    EXPECT_EQ(sim.Send("# café")["ok"], true);
    EXPECT_EQ(sim.Send("draw")["state"]["stock"], before["stock"].get<int>() - 1);
    EXPECT_EQ(sim.Finish(), 0);
}

// The player's folder cannot be made (its parent is a file) and its name is not UTF-8: the
// logged complaint carries U+FFFD where the bad byte was, and play goes on in memory.
TEST(PeaksSimHostileInput, LoggedTextsThatAreNotUtf8AreEscaped) {
    const auto file = std::filesystem::temp_directory_path() / "peaks_sim_not_a_folder";
    std::ofstream(file) << "x";
    Harness::DriverProcess sim({"script", "--data-dir", (file / "\xFF\xFE").string()});
    const Json first = sim.Send("state");
    std::string log = first["log"].dump();
    EXPECT_NE(log.find("cannot create"), std::string::npos) << log;
    EXPECT_NE(first["log"][0].get<std::string>().find(Replacement), std::string::npos) << log;
    EXPECT_EQ(sim.Send("start 0")["ok"], true);
    EXPECT_EQ(sim.Finish(), 0);
    std::filesystem::remove(file);
}

}  // namespace
