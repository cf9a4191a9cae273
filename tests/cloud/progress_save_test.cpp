// The game's cloud record against the real server: a device's record goes up, the merged one
// comes back and is adopted in place, keeping what the cloud does not hold.
#include "persistence/progress_save.h"

#include "cloud_fixture.h"

namespace CloudTest {
namespace {

class ProgressSaveTest : public CloudFixture {};

TEST_F(ProgressSaveTest, ASecondDeviceAdoptsTheMergedRecordInPlaceAndKeepsItsBoosters) {
    const Player p = NewPlayer("device");
    // The first device: five levels, 200 coins, long ago.
    PlayerData first = PlayerData::NewPlayer();
    // Five levels at three stars each give the 15 stars and the unlocked level 5 expected at the
    // end.
    for (int level = 0; level < 5; ++level) first.progressData.LevelCompleted(level, 3);
    first.SetCoins(200);
    first.timestamp = 1000;
    // UploadBody yields JSON text while Post takes a json value, hence the parse. This also proves
    // that the body is well-formed.
    ASSERT_EQ(Post("/rest/v1/rpc/save_progress",
                   nlohmann::json::parse(ProgressSave::FromPlayerData(first).UploadBody()), p.token)
                  .status,
              200);

    // The second device won level 0 as a guest, later, and holds boosters and a level in progress.
    PlayerData second = PlayerData::NewPlayer();
    second.progressData.LevelCompleted(0, 1);
    second.SetCoins(50);
    second.storage.Set(ItemType::Joker, 4);
    second.savedLevel = 1;
    second.timestamp = 2000;
    // The two records disagree on level 0, with three stars in the cloud and one here. The merge
    // keeps the three, while time stamp 2000 beats 1000 and so brings this device's 50 coins with
    // it.
    const HttpAnswer merged =
        Post("/rest/v1/rpc/save_progress",
             nlohmann::json::parse(ProgressSave::FromPlayerData(second).UploadBody()), p.token);
    ASSERT_EQ(merged.status, 200) << merged.text;
    const auto record = ProgressSave::Parse(merged.text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->firebaseID, p.id);
    // Overwrites stars, unlocked level, coins and time in `second` itself. The upload never
    // carried the boosters or the saved level, so they must come through untouched.
    record->ApplyTo(second);

    EXPECT_EQ(second.progressData.unlockedLevel, 5);
    EXPECT_EQ(second.progressData.GetTotalStars(), 15);
    EXPECT_EQ(second.Coins(), 50);  // the newer device's coins
    EXPECT_EQ(second.timestamp, 2000);
    EXPECT_EQ(second.storage.Get(ItemType::Joker), 4);
    EXPECT_EQ(second.savedLevel, 1);
}

TEST_F(ProgressSaveTest, StarsGoUpByLevelIdWhateverOrderTheyWereWon) {
    PlayerData data = PlayerData::NewPlayer();
    data.progressData.LevelCompleted(2, 3);
    data.progressData.LevelCompleted(0, 1);
    // The index in the list is the level id. Level 2 was won first and level 0 second, yet the
    // result is {1, 0, 3}, with a zero filling in for level 1, which was not won.
    EXPECT_EQ(ProgressSave::FromPlayerData(data).progressList, (std::vector<std::int32_t>{1, 0, 3}));
    PlayerData restored = PlayerData::NewPlayer();
    // The way back must not turn that zero into a win: level 2 regains its three stars, and level
    // 1 stays uncompleted.
    ProgressSave::FromPlayerData(data).ApplyTo(restored);
    EXPECT_EQ(restored.progressData.GetStars(2), 3);
    EXPECT_FALSE(restored.progressData.Replay(1));  // a gap is no completion
}

TEST_F(ProgressSaveTest, ABadAnswerIsIgnoredWhole) {
    const char* good =
        R"({"account_id":"a","time_stamp":5,"coins":3,"progress_list":[1,2],"unlocked_level":2})";
    // The same record is accepted bare or as the single element of an array, the form in which the
    // server returns rows.
    ASSERT_TRUE(ProgressSave::Parse(good).has_value());
    ASSERT_TRUE(ProgressSave::Parse(std::string("[") + good + "]").has_value());
    // Parse yields no record at all for these, so a caller never holds a half-filled one. The
    // cases cover missing members, wrong types and values out of range: stars end at 3, and
    // 3000000000 coins exceed the signed 32-bit maximum of 2147483647.
    for (const char* bad : {
             "",
             "null",
             "[]",
             "not json",
             R"([{"time_stamp":5}])",
             R"({"time_stamp":-1,"coins":3,"progress_list":[],"unlocked_level":0})",
             R"({"time_stamp":5,"coins":-3,"progress_list":[],"unlocked_level":0})",
             R"({"time_stamp":5,"coins":3,"progress_list":[4],"unlocked_level":0})",
             R"({"time_stamp":5,"coins":3,"progress_list":"12","unlocked_level":0})",
             R"({"time_stamp":5,"coins":3,"progress_list":[1.5],"unlocked_level":0})",
             R"({"time_stamp":5,"coins":3,"progress_list":[],"unlocked_level":99999})",
             R"({"time_stamp":5,"coins":3000000000,"progress_list":[],"unlocked_level":0})",
             R"({"time_stamp":"5","coins":3,"progress_list":[],"unlocked_level":0})",
             R"({"account_id":7,"time_stamp":5,"coins":3,"progress_list":[],"unlocked_level":0})",
         })
        EXPECT_FALSE(ProgressSave::Parse(bad).has_value()) << bad;
}

}  // namespace
}  // namespace CloudTest
