// A game killed right after a play comes back in a new process exactly where it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

using Json = nlohmann::json;

// `peaks-sim script` on a data folder of its own; ended with SIGKILL unless ended before.
class Driver : public Harness::DriverProcess {
public:
    explicit Driver(const std::string& dataDir)
        : DriverProcess({"script", "--seed", "7", "--data-dir", dataDir, "--levels",
                         std::string(PEAKS_SOURCE_DIR) + "/tests/support/board_levels.json"}) {}
    ~Driver() { Kill(); }
};

bool Fits(int a, int b) {
    return a - b == 1 || b - a == 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

// The first open board card that fits the swap card, or -1.
int FittingCard(const Json& state) {
    const int swap = state["swap"]["number"];
    for (const Json& c : state["board"])
        if (c["open"] && c["active"] && c["lockStatus"] == "Unlocked" && !c["frozen"] &&
            Fits(c["number"], swap))
            return c["id"];
    return -1;
}

// What must come back: the board, the stock, the swap card, the score and the wallet.
Json Resumable(const Json& state) {
    return Json{{"level", state["level"]}, {"board", state["board"]}, {"stock", state["stock"]},
                {"swap", state["swap"]},   {"score", state["score"]}, {"combo", state["combo"]},
                {"coins", state["coins"]}};
}

TEST(ResumeAfterKill, NewProcessResumesTheKilledGame) {
    std::string pattern = (std::filesystem::temp_directory_path() / "peaks-kill-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    Json before;
    {
        Driver first(dir);
        Json a = first.Send("start 2");
        ASSERT_EQ(a["ok"], true);
        // Play a few cards (drawing when nothing fits), then kill right after a play.
        int plays = 0;
        for (int step = 0; step < 40 && plays < 3; ++step) {
            const int id = FittingCard(a["state"]);
            a = first.Send(id >= 0 ? "tap " + std::to_string(id) : "draw");
            ASSERT_EQ(a["ok"], true) << a.dump();
            ASSERT_TRUE(a["state"]["result"].is_null()) << "the level ended before three plays";
            if (id >= 0) ++plays;
        }
        ASSERT_EQ(plays, 3);
        before = a["state"];
        first.Kill();
    }
    ASSERT_GT(before["score"].get<int>(), 0);
    ASSERT_GT(before["coins"].get<int>(), 0);

    Driver second(dir);
    const Json fresh = second.Send("state");
    EXPECT_EQ(fresh["state"]["coins"], before["coins"]) << fresh.dump();
    const Json resumed = second.Send("resume");
    ASSERT_EQ(resumed["ok"], true) << resumed.dump();
    EXPECT_EQ(Resumable(resumed["state"]), Resumable(before));
    EXPECT_EQ(resumed["state"]["gameState"], "Playing");
    // and the game goes on from there
    const int id = FittingCard(resumed["state"]);
    const Json next = second.Send(id >= 0 ? "tap " + std::to_string(id) : "draw");
    EXPECT_EQ(next["ok"], true);
    second.Kill();
    std::filesystem::remove_all(dir);
}

// Plays on until the level ends; the last answer.
Json PlayToTheEnd(Driver& d, Json a) {
    for (int step = 0; step < 200 && a["state"]["result"].is_null(); ++step) {
        const int id = FittingCard(a["state"]);
        a = d.Send(id >= 0 ? "tap " + std::to_string(id) : "draw");
    }
    return a;
}

// The level-end commands: a lost level's continue (refused ad, then a watched one), a replay
// paid from the wallet, and the complete popup's continue into the next level.
TEST(LevelEndCommands, ContinueReplayAndNext) {
    std::string pattern = (std::filesystem::temp_directory_path() / "peaks-end-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    {
        Driver d(dir);
        EXPECT_EQ(d.Send("set coins 500")["state"]["coins"], 500);
        EXPECT_EQ(d.Send("set ad maybe")["ok"], false);
        EXPECT_EQ(d.Send("replay")["ok"], false);
        Json a = PlayToTheEnd(d, d.Send("start 0"));
        bool continued = false, won = false;
        for (int round = 0; round < 6 && !won; ++round) {
            const std::string result = a["state"]["result"];
            if (result == "won") {
                won = true;
                break;
            }
            if (!continued) {
                EXPECT_EQ(d.Send("set ad cancel")["ok"], true);
                Json c = d.Send("continue");
                EXPECT_EQ(c["ok"], true) << c.dump();
                EXPECT_EQ(c["state"]["popup"], "lost");
                EXPECT_NE(std::find(c["log"].begin(), c["log"].end(), "ad not completed"), c["log"].end());
                d.Send("set ad complete");
                c = d.Send("continue");
                EXPECT_EQ(c["state"]["stock"], 5);
                EXPECT_EQ(c["state"]["gameState"], "Playing");
                EXPECT_TRUE(c["state"]["result"].is_null());
                continued = true;
                a = PlayToTheEnd(d, c);
                continue;
            }
            EXPECT_EQ(d.Send("continue")["ok"], false);  // once per attempt
            const int coins = a["state"]["coins"];
            a = d.Send("replay");
            EXPECT_EQ(a["ok"], true) << a.dump();
            EXPECT_EQ(a["state"]["coins"], coins - 75);
            EXPECT_EQ(a["state"]["score"], 0);
            continued = false;
            a = PlayToTheEnd(d, a);
        }
        ASSERT_TRUE(won) << "no win in six attempts";
        EXPECT_EQ(a["state"]["unlockedLevel"], 1);
        EXPECT_GE(a["state"]["totalStars"].get<int>(), 1);
        EXPECT_EQ(a["state"]["stars"], a["state"]["totalStars"]);
        const Json n = d.Send("next");
        EXPECT_EQ(n["ok"], true) << n.dump();
        EXPECT_EQ(n["state"]["level"], 1);
        EXPECT_EQ(n["state"]["gameState"], "Playing");
        EXPECT_EQ(n["state"]["score"], 0);
    }
    std::filesystem::remove_all(dir);
}

TEST(ResumeAfterKill, ResumeWithoutASavedLevelIsRefused) {
    std::string pattern = (std::filesystem::temp_directory_path() / "peaks-kill-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    {
        Driver d(dir);
        const Json a = d.Send("resume");
        EXPECT_EQ(a["ok"], false);
        EXPECT_EQ(a["error"], "no level in progress in the player record");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
