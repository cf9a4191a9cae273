// The merging upload against the real server: nothing a device sends can take stars or levels
// away from the cloud's record, and concurrent uploads all count.
#include <thread>
#include <vector>

#include "cloud_fixture.h"

namespace CloudTest {
namespace {

using nlohmann::json;

class Upload : public CloudFixture {};

// Serves both as the body of an upload and as the expected result, so it has no account_id; Merged
// removes that member from answers before they are compared.
json Record(std::int64_t ts, int coins, std::vector<int> stars, int unlocked) {
    return {{"time_stamp", ts}, {"coins", coins}, {"progress_list", stars}, {"unlocked_level", unlocked}};
}

// Takes its record by value and changes the copy. It builds bodies that Record's typed parameters
// cannot express, such as coins beyond an int or stars sent as text.
json With(json j, const char* key, json value) {
    j[key] = std::move(value);
    return j;
}

// Checks that an answer is a 200 with exactly one row, and returns that row. Some tests call it
// only for these checks and drop the result.
json Merged(const HttpAnswer& a) {
    EXPECT_EQ(a.status, 200) << a.text;
    EXPECT_TRUE(a.body.is_array() && a.body.size() == 1) << a.text;
    // The expectations above do not stop the test, so without this an error answer would be
    // indexed as if it had a row.
    if (!a.body.is_array() || a.body.empty()) return json::object();
    json r = a.body[0];
    r.erase("account_id");
    return r;
}

TEST_F(Upload, AGuestWithOneLevelSigningInKeepsTheCloudsProgress) {
    const Player p = NewPlayer("s1");
    // The first device played far: 200 coins, five levels.
    Merged(SaveProgress(p, 1000, 200, {3, 3, 2, 3, 1}, 5));
    // A new device: a guest who won level 0 later, with 50 coins, signs in and uploads.
    const json merged = Merged(SaveProgress(p, 2000, 50, {1}, 1));
    // Coins and time come from the newer upload even though 50 is less than 200, whereas stars are
    // the better of the two for each level and the unlocked level is the higher one.
    EXPECT_EQ(merged, Record(2000, 50, {3, 3, 2, 3, 1}, 5));
    // Reads the record back in a separate request, to show that the merge was stored and not just
    // returned.
    const HttpAnswer read = Get("/rest/v1/users", p.token);
    ASSERT_EQ(read.status, 200);
    ASSERT_EQ(read.body.size(), 1u);
    EXPECT_EQ(read.body[0]["progress_list"], json({3, 3, 2, 3, 1}));
    EXPECT_EQ(read.body[0]["account_id"], p.id);
}

TEST_F(Upload, MergeCases) {
    struct Case {
        const char* what;
        json cloud, device, expected;
    };
    // In the second case, stars {2, 1} and {1, 3, 1} merge to {2, 3, 1}: the better value per
    // level, with a level absent from one side taken from the other. Time 9 beats 5, so the
    // device's 3 coins replace 10. In the third the device is older, so its 99 coins are dropped
    // but its stars still count.
    const std::vector<Case> cases = {
        {"first upload is stored as sent", nullptr, Record(5, 10, {2}, 1), Record(5, 10, {2}, 1)},
        {"newer device: its coins and time", Record(5, 10, {2, 1}, 2), Record(9, 3, {1, 3, 1}, 3),
         Record(9, 3, {2, 3, 1}, 3)},
        {"older device: the cloud's coins and time", Record(9, 10, {1}, 1), Record(5, 99, {3, 2}, 2),
         Record(9, 10, {3, 2}, 2)},
        {"equal time stamps keep the device's coins", Record(7, 10, {3}, 1), Record(7, 40, {1}, 1),
         Record(7, 40, {3}, 1)},
        {"an empty device record takes nothing away", Record(7, 10, {3, 3}, 2), Record(0, 0, {}, 0),
         Record(7, 10, {3, 3}, 2)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new player for each case, so no record carries over into the next one.
        const Player p = NewPlayer("m" + std::to_string(n++));
        // A null `cloud` stands for a player who has never uploaded.
        if (!c.cloud.is_null()) Merged(Post("/rest/v1/rpc/save_progress", c.cloud, p.token));
        EXPECT_EQ(Merged(Post("/rest/v1/rpc/save_progress", c.device, p.token)), c.expected);
    }
}

TEST_F(Upload, TwoDevicesUploadingAtOnceBothCount) {
    const Player p = NewPlayer("dup");
    constexpr int kDevices = 8, kRounds = 10;
    std::vector<std::thread> devices;
    for (int d = 0; d < kDevices; ++d) {
        devices.emplace_back([&, d] {
            for (int r = 0; r < kRounds; ++r) {
                // Zeros for the other devices' levels: if an upload replaced the record instead of
                // merging into it, their stars would be lost.
                std::vector<int> stars(kDevices, 0);
                // Over the ten rounds this runs 1, 2, 3, 1 and so on, ending at 1, so the 3
                // expected later has to survive weaker uploads from the same device.
                stars[d] = 1 + r % 3;  // each device completes its own level
                // Time stamps are unique, since d stays below 100. The highest is 100 * 9 + 7 =
                // 907, sent with 1007 coins, so the expected winner does not depend on how the
                // threads interleave.
                const HttpAnswer a = SaveProgress(p, 100 * r + d, 1000 + d, stars, d + 1);
                EXPECT_EQ(a.status, 200) << a.text;
            }
        });
    }
    for (auto& t : devices) t.join();
    const HttpAnswer read = Get("/rest/v1/users", p.token);
    ASSERT_EQ(read.body.size(), 1u);
    // Every device's best stars survive; the newest upload (round 9, device 7) gave coins and time.
    std::vector<int> best(kDevices, 3);
    EXPECT_EQ(read.body[0]["progress_list"], json(best));
    EXPECT_EQ(read.body[0]["unlocked_level"], kDevices);
    EXPECT_EQ(read.body[0]["time_stamp"], 100 * (kRounds - 1) + kDevices - 1);
    EXPECT_EQ(read.body[0]["coins"], 1000 + kDevices - 1);
}

TEST_F(Upload, ABadRecordIsRefusedAndChangesNothing) {
    const Player p = NewPlayer("bad");
    // A valid record goes in first, so there is something a bad upload could damage.
    Merged(SaveProgress(p, 10, 5, {2}, 1));
    const std::vector<std::pair<const char*, json>> bad = {
        {"four stars", Record(20, 5, {4}, 1)},
        {"negative stars", Record(20, 5, {-1}, 1)},
        {"negative coins", Record(20, -5, {3}, 1)},
        {"negative time", Record(-1, 5, {3}, 1)},
        {"coins past 32 bits", With(Record(20, 0, {3}, 1), "coins", 1LL << 40)},
        {"stars not numbers", With(Record(20, 5, {3}, 1), "progress_list", {"3"})},
        {"a missing member", json{{"time_stamp", 20}, {"coins", 5}, {"progress_list", {3}}}},
        {"too many levels", Record(20, 5, std::vector<int>(6000, 1), 1)},
    };
    for (const auto& [what, body] : bad) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Post("/rest/v1/rpc/save_progress", body, p.token).status, 400);
    }
    // Had the negative-coins body been merged, for example, its three stars would have replaced
    // the 2 stored here.
    EXPECT_EQ(Get("/rest/v1/users", p.token).body[0]["progress_list"], json({2}));
}

}  // namespace
}  // namespace CloudTest
