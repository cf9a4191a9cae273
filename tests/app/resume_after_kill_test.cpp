// A game killed right after a play comes back in a new process exactly where it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Json = nlohmann::json;

// `peaks-sim script` over two pipes; Kill() ends it with SIGKILL, as the system kills an app.
class Driver {
public:
    explicit Driver(const std::string& dataDir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        const std::string path =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "peaks-sim").string();
        std::vector<std::string> args = {path, "script", "--seed", "7", "--data-dir", dataDir, "--levels",
                                         std::string(PEAKS_SOURCE_DIR) + "/tests/support/board_levels.json"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " + path);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Driver() { Kill(); }

    Json Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
        std::string answer;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer += static_cast<char>(c);
        return Json::parse(answer);
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        std::fclose(to_);
        std::fclose(from_);
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

bool Fits(int a, int b) { return a - b == 1 || b - a == 1 || (a == 1 && b == 13) || (a == 13 && b == 1); }

// The first open board card that fits the swap card, or -1.
int FittingCard(const Json& state) {
    const int swap = state["swap"]["number"];
    for (const Json& c : state["board"])
        if (c["open"] && c["active"] && c["lockStatus"] == "Unlocked" && !c["frozen"] && Fits(c["number"], swap))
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
