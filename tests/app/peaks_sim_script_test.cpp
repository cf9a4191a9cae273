#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace {

using Json = nlohmann::json;

using SimProcess = Harness::DriverProcess;

bool Fits(int a, int b) {
    return a - b == 1 || b - a == 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

// A designer's script with broken lines: every line gets exactly one answer, a broken one
// "ok": false with its reason, and the game goes on as if it had not been there.
TEST(PeaksSimScript, AnswersEveryLineAndBadLinesLeaveTheGameAlone) {
    std::ifstream script(std::string(PEAKS_SOURCE_DIR) + "/tests/app/scripts/bad_lines.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(script, l);) lines.push_back(l);
    ASSERT_FALSE(lines.empty());

    SimProcess sim({"script", "--seed", "7", "--levels",
                    std::string(PEAKS_SOURCE_DIR) + "/tests/support/board_levels.json"});
    std::vector<Json> answers;
    for (const auto& l : lines) answers.push_back(sim.Send(l));
    EXPECT_EQ(sim.Finish(), 0);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const Json& a = answers[i];
        EXPECT_EQ(a["cmd"], lines[i]);
        for (const char* key : {"ok", "events", "log", "state"}) EXPECT_TRUE(a.contains(key)) << key;
        const bool bad = lines[i].empty() || lines[i].rfind("deal", 0) == 0 ||
                         lines[i].rfind("tap", 0) == 0 || lines[i] == "start 99" ||
                         lines[i].rfind("set", 0) == 0 || lines[i] == "wait -1";
        EXPECT_EQ(a["ok"], !bad);
        if (bad) {
            EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty());
            EXPECT_TRUE(a["events"].empty());
        }
    }
    // Between the two "state" lines only bad lines ran: the game is exactly as it was.
    EXPECT_EQ(answers[2]["state"], answers[11]["state"]);
    EXPECT_EQ(answers[1]["state"]["level"], 2);
    EXPECT_EQ(answers[1]["state"]["gameState"], "Playing");
    EXPECT_EQ(answers[1]["state"]["board"].size(), 28u);
    EXPECT_EQ(answers[4]["error"], "no card 999 on the board");
    // The draw after them still works.
    EXPECT_EQ(answers[12]["state"]["stock"], answers[11]["state"]["stock"].get<int>() - 1);
    EXPECT_EQ(answers[12]["events"][0], "OnCardSwapStarted Normal");
}

// A shipped level played from a terminal to its end by a player who always taps the first
// fitting open card, else draws.
TEST(PeaksSimScript, PlaysAShippedLevelToAWinOrALoss) {
    SimProcess sim({"script", "--seed", "3"});
    Json answer = sim.Send("start 2");
    ASSERT_EQ(answer["ok"], true);
    int commands = 0;
    while (answer["state"]["result"].is_null() && commands++ < 200) {
        const Json& state = answer["state"];
        const Json& swap = state["swap"];
        std::string next = "draw";
        for (const Json& card : state["board"]) {
            if (!card["open"].get<bool>() || !card["active"].get<bool>() || card["lockStatus"] == "Lock")
                continue;
            if (swap["suit"] == "Joker" || card["suit"] == "Joker" ||
                Fits(card["number"].get<int>(), swap["number"].get<int>())) {
                next = "tap " + std::to_string(card["id"].get<int>());
                break;
            }
        }
        if (next == "draw" && state["stock"].get<int>() == 0)
            FAIL() << "no move and no result: " << state.dump();
        answer = sim.Send(next);
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        EXPECT_NE(answer["state"]["gameState"], "Animating");  // every answer comes after the game settled
    }
    const std::string result = answer["state"]["result"].get<std::string>();
    EXPECT_TRUE(result == "won" || result == "lost:LastSwap" || result == "lost:Card") << result;
    const auto& events = answer["events"];
    EXPECT_TRUE(std::find(events.begin(), events.end(),
                          result == "won" ? Json("OnLevelCompleted")
                                          : Json("OnLevelLost " + result.substr(5))) != events.end());
    if (result == "won") {
        EXPECT_TRUE(answer["state"]["board"].empty());
    }
    EXPECT_EQ(answer["state"]["gameState"], "Idle");
}

// The slot is refused while locked; unlocked, a store parks the swap card and draws, a second
// tap takes it back.
TEST(PeaksSimScript, StorageSlotStoresAndGivesBack) {
    SimProcess sim({"script"});
    sim.Send("start 0");
    EXPECT_EQ(sim.Send("store")["ok"], false);
    EXPECT_EQ(sim.Send("set storage 1")["ok"], true);
    const Json started = sim.Send("start 0");
    const Json swap = started["state"]["swap"];
    const Json stored = sim.Send("store");
    EXPECT_EQ(stored["events"],
              Json::parse(R"(["OnCardSwapStarted Storage", "OnCardSwapComplete", "OnCardPlaced",
                                               "OnCardSwapAnimComplete"])"));
    EXPECT_EQ(stored["state"]["storage"], swap);
    EXPECT_EQ(stored["state"]["stock"], started["state"]["stock"].get<int>() - 1);
    const Json taken = sim.Send("store");
    EXPECT_EQ(taken["events"], Json::parse(R"(["OnCardTaken"])"));
    EXPECT_EQ(taken["state"]["swap"], swap);
    EXPECT_TRUE(taken["state"]["storage"].is_null());
}

TEST(PeaksSimScript, UsageAndABrokenLevelFile) {
    SimProcess help({"--help"});
    EXPECT_NE(help.ReadLine().find("usage: peaks-sim"), std::string::npos);
    EXPECT_EQ(help.Finish(), 0);

    const auto broken = std::filesystem::temp_directory_path() / "peaks_sim_broken_levels.json";
    std::ofstream(broken) << R"({"levels": [{"cards": [{"cardID": 1}, {"cardID": 1}]}]})";
    SimProcess sim({"script", "--levels", broken.string()});
    EXPECT_EQ(sim.Finish(), 1);
    std::filesystem::remove(broken);
}

// Undo and the boosters from the driver: items first, then coins (reported with the wallet after
// the purchase), then the coin offer, whose watched video pays and presses undo again.
TEST(PeaksSimScript, UndoAndBoostersArePaidAndReported) {
    SimProcess sim({"script", "--seed", "7", "--levels",
                    std::string(PEAKS_SOURCE_DIR) + "/tests/support/board_levels.json"});
    EXPECT_EQ(sim.Send("set items.Undo 1")["ok"], true);
    EXPECT_EQ(sim.Send("set items.Nothing 1")["ok"], false);
    sim.Send("set coins 35");
    const Json started = sim.Send("start 0");
    EXPECT_EQ(started["state"]["undo"], 0);
    EXPECT_EQ(sim.Send("undo")["ok"], false);  // nothing to take back
    const Json drawn = sim.Send("draw");
    sim.Send("draw");
    EXPECT_EQ(sim.Send("draw")["state"]["undo"], 3);

    const Json fromItem = sim.Send("undo");
    EXPECT_EQ(fromItem["state"]["undo"], 2);
    EXPECT_EQ(fromItem["state"]["items"]["Undo"], 0);
    EXPECT_TRUE(fromItem["purchases"].empty());
    const Json fromCoins = sim.Send("undo");
    EXPECT_EQ(fromCoins["purchases"], Json::parse(R"([{"price": 30, "item": "Undo", "coins": 5}])"));
    EXPECT_EQ(fromCoins["state"]["swap"], drawn["state"]["swap"]);

    const Json offered = sim.Send("undo");
    EXPECT_EQ(offered["state"]["popup"], "moreCoins");
    EXPECT_EQ(offered["state"]["gameState"], "Idle");
    EXPECT_EQ(offered["state"]["undo"], 1);
    const Json watched = sim.Send("offer watch");
    EXPECT_EQ(watched["state"]["undo"], 0);
    EXPECT_TRUE(watched["state"]["popup"].is_null());
    EXPECT_EQ(watched["state"]["coins"], 5 + 75 - 30);
    EXPECT_EQ(watched["state"]["stock"], started["state"]["stock"]);

    sim.Send("set items.Joker 1");
    const Json joker = sim.Send("boost joker");
    EXPECT_EQ(joker["state"]["swap"]["suit"], "Joker");
    EXPECT_EQ(joker["state"]["items"]["Joker"], 0);
}

}  // namespace

namespace {

// The whole game through the driver: a new player is sent from the splash into level 0.
TEST(PeaksSimScript, TheWholeGameFromTheSplashToTheMapAndBack) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("peaks-sim-map-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    SimProcess sim({"script", "--seed", "3", "--data-dir", dir.string()});
    const Json launched = sim.Send("launch");
    EXPECT_EQ(launched["state"]["scene"], "Splash");
    EXPECT_EQ(sim.Send("pin 0")["error"], "the quest map is not shown");
    const Json guest = sim.Send("guest");
    EXPECT_EQ(guest["state"]["scene"], "Game");
    EXPECT_EQ(guest["state"]["loading"], false);
    EXPECT_EQ(guest["state"]["level"], 0);
    EXPECT_TRUE(guest["state"]["map"].is_null());
    EXPECT_EQ(sim.Send("play")["error"], "no level popup is open");
    EXPECT_EQ(sim.Finish(), 0);

    std::filesystem::remove_all(dir);
}

// A boss level with a gift goal and a frozen card: the driver arms and leaves the unfreeze
// booster and reports the webs, the spider and the goal.
TEST(PeaksSimScript, ReportsTheArmedBoosterWebsSpiderAndGoal) {
    SimProcess sim({"script", "--seed", "3", "--levels",
                    std::string(PEAKS_SOURCE_DIR) + "/tests/support/special_pack.json"});
    sim.Send("set items.Unfreeze 1");
    const Json started = sim.Send("start 0");
    const Json armed = sim.Send("boost unfreeze");
    const Json left = sim.Send("cancel");
    const Json again = sim.Send("cancel");
    const Json drawn = sim.Send("draw");
    EXPECT_EQ(sim.Finish(), 0);

    const Json& s = started["state"];
    EXPECT_EQ(s["spider"]["shown"], true);
    EXPECT_EQ(s["spider"]["playing"], "2.Idle");
    EXPECT_EQ(s["goal"]["type"], "FindGift");
    EXPECT_EQ(s["goal"]["shown"], 1);
    EXPECT_EQ(s["goal"]["gifts"][0]["coveringLeft"], 2);
    EXPECT_TRUE(s["notice"].is_null());
    auto webs = [](const Json& state) {
        std::vector<int> turns;
        for (const Json& card : state["board"]) turns.push_back(card["webTurns"].get<int>());
        std::sort(turns.begin(), turns.end());
        return turns;
    };
    EXPECT_EQ(webs(s), (std::vector<int>{0, 0, 0, 3, 3}));
    EXPECT_EQ(armed["state"]["armed"], "Unfreeze");
    EXPECT_TRUE(left["state"]["armed"].is_null());
    EXPECT_EQ(left["state"]["items"]["Unfreeze"], 1);
    EXPECT_EQ(again["ok"], false);
    EXPECT_EQ(webs(drawn["state"]), (std::vector<int>{0, 0, 0, 2, 2}));
}

}  // namespace
