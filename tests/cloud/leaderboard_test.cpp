// The board as players read it: the top 50 in one stable order, friends in one query, scores
// the server computed, names bounded.
#include <algorithm>

#include "cloud_fixture.h"

namespace CloudTest {
namespace {

using nlohmann::json;

class Leaderboard : public CloudFixture {
protected:
    // `count` players, player i with (i % distinct) stars: many ties, and the 50th place is one.
    json Populate(int count, int distinct) {
        const std::string n = std::to_string(count - 1), d = std::to_string(distinct);
        Sql("WITH a AS (INSERT INTO auth.accounts (provider, provider_id, name) "
            "SELECT 'social', 'p' || i, 'P' || i FROM generate_series(0, " +
            n +
            ") i RETURNING id, provider_id), "
            "u AS (INSERT INTO api.users (account_id, time_stamp, coins, progress_list, unlocked_level) "
            "SELECT id, 1, 0, array_fill(1::smallint, ARRAY[substr(provider_id, 2)::int % " +
            d +
            "]), 0 FROM a RETURNING account_id) "
            "SELECT 1");
        Sql("INSERT INTO api.leaderboard (account_id, user_name) SELECT id, name FROM auth.accounts");
        return json::parse(
            Sql("SELECT json_agg(json_build_object('account_id', account_id, 'score', score))::text FROM "
                "api.leaderboard"));
    }
};

TEST_F(Leaderboard, TopFiftyWithTiesInOneStableOrder) {
    json all = Populate(113, 20);  // scores 0..19, five or six players each
    std::vector<std::pair<int, std::string>> expected;
    for (const auto& row : all)
        expected.emplace_back(row["score"].get<int>(), row["account_id"].get<std::string>());
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    ASSERT_EQ(expected[49].first, expected[50].first);  // the 50th and 51st tie: the cut goes by id
    expected.resize(50);

    const std::string query =
        "/rest/v1/leaderboard?select=account_id,user_name,score&order=score.desc&limit=50";
    const HttpAnswer first = Get(query);
    ASSERT_EQ(first.status, 200) << first.text;
    ASSERT_EQ(first.body.size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
        EXPECT_EQ(first.body[i]["score"], expected[i].first) << i;
        EXPECT_EQ(first.body[i]["account_id"], expected[i].second) << i;
    }
    EXPECT_EQ(Get(query).body, first.body);                              // the same order for every reader
    EXPECT_EQ(Get("/rest/v1/leaderboard?limit=500").body.size(), 100u);  // bounded whatever is asked
}

TEST_F(Leaderboard, TheScoreFollowsTheOwnersRecordAndFriendsComeInOneQuery) {
    Populate(10, 5);
    const Player me = NewPlayer("me");
    ASSERT_EQ(
        Post("/rest/v1/leaderboard", {{"user_name", "Me"}}, me.token, "resolution=merge-duplicates").status,
        201);
    ASSERT_EQ(SaveProgress(me, 5, 0, {3, 3, 2}, 3).status, 200);
    // A lower upload later cannot lower the score: the record only grows.
    ASSERT_EQ(SaveProgress(me, 6, 0, {1}, 1).status, 200);
    const HttpAnswer friends =
        Get("/rest/v1/leaderboard?select=social_id,user_name,score&social_id=in.(me,p3,p4,nobody)");
    ASSERT_EQ(friends.status, 200) << friends.text;
    EXPECT_EQ(friends.body, json::parse(R"([{"social_id":"me","user_name":"Me","score":8},
                                            {"social_id":"p4","user_name":"P4","score":4},
                                            {"social_id":"p3","user_name":"P3","score":3}])"));
    // Renaming keeps the score.
    Post("/rest/v1/leaderboard", {{"user_name", "Me Again"}}, me.token, "resolution=merge-duplicates");
    EXPECT_EQ(Get("/rest/v1/leaderboard?select=user_name,score&account_id=eq." + me.id).body,
              json::parse(R"([{"user_name":"Me Again","score":8}])"));
}

TEST_F(Leaderboard, NamesAreBounded) {
    const Player me = NewPlayer("names");
    std::string accented;
    for (int i = 0; i < 64; ++i) accented += "\xC3\xA9";  // 64 characters, 128 bytes
    const std::vector<std::pair<std::string, int>> cases = {
        {std::string(64, 'a'), 201},
        {std::string(65, 'a'), 400},
        {accented, 201},
        {accented + "e", 400},
        {"", 400},
        {"two\nlines", 400},
        {"tab\there", 400},
        {"del\x7f", 400},
        {"Anna Maria Berg", 201},
        {"<b>bold</b>", 201},
    };
    for (const auto& [name, status] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Post("/rest/v1/leaderboard", {{"user_name", name}}, me.token, "resolution=merge-duplicates")
                      .status,
                  status);
    }
    EXPECT_EQ(Sql("SELECT user_name FROM api.leaderboard WHERE account_id = '" + me.id + "'"), "<b>bold</b>");
}

}  // namespace
}  // namespace CloudTest
