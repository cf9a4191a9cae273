// Another player's record stays closed whatever the request carries, and sessions end as they
// should: refresh tokens rotate, a reused one ends the account's sessions, log-out revokes.
#include "cloud_fixture.h"

namespace CloudTest {
namespace {

using nlohmann::json;

class Access : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        if (HasFatalFailure()) return;
        owner = NewPlayer("owner");
        other = NewPlayer("other");
        ASSERT_EQ(SaveProgress(owner, 50, 300, {3, 3, 3}, 3).status, 200);
        ASSERT_EQ(Post("/rest/v1/leaderboard", {{"user_name", "Owner"}}, owner.token).status, 201);
    }
    json OwnersRecord() {
        return json::parse(
            Sql("SELECT row_to_json(u)::text FROM api.users u WHERE account_id = '" + owner.id + "'"));
    }
    Player owner, other;
};

TEST_F(Access, ForgedKeysReachOnlyTheirOwnRecord) {
    const json before = OwnersRecord();
    // Asking for the owner's record by key gives nothing; the other's own read gives only theirs.
    EXPECT_EQ(Get("/rest/v1/users?account_id=eq." + owner.id, other.token).body, json::array());
    SaveProgress(other, 1, 1, {1}, 1);
    const HttpAnswer own = Get("/rest/v1/users", other.token);
    ASSERT_EQ(own.body.size(), 1u);
    EXPECT_EQ(own.body[0]["account_id"], other.id);
    // Writing the owner's board row under the owner's key is refused; so is taking over the row.
    EXPECT_EQ(Post("/rest/v1/leaderboard", {{"account_id", owner.id}, {"user_name", "Mallory"}}, other.token,
                   "resolution=merge-duplicates")
                  .status,
              403);
    // The score is the server's: a posted score is refused outright.
    EXPECT_EQ(Post("/rest/v1/leaderboard", {{"user_name", "Other"}, {"score", 999}}, other.token).status,
              400);
    EXPECT_EQ(OwnersRecord(), before);
    EXPECT_EQ(
        Sql("SELECT user_name || ' ' || score FROM api.leaderboard WHERE account_id = '" + owner.id + "'"),
        "Owner 9");
}

TEST_F(Access, TokensThatAreNotOursAreRefused) {
    const std::string secret = CloudEnvironment::Secret();
    const json claims = {{"sub", owner.id}, {"role", "player"}, {"iat", Now()}, {"exp", Now() + 900}};
    json expired = claims;
    expired["exp"] = Now() - 1;
    json admin = claims;
    admin["role"] = "auth_admin";
    const std::string wrongSecret(32, 'x');
    const std::vector<std::pair<const char*, std::string>> tokens = {
        {"expired", MintToken(expired, secret)},
        {"wrong secret", MintToken(claims, wrongSecret)},
        {"alg none", MintToken(claims, secret, "none")},
        {"alg HS512 under the right key", MintToken(claims, secret, "HS512")},
        {"a role the front never grants", MintToken(admin, secret)},
        {"garbage", "not.a.token"},
        {"the signature cut off",
         MintToken(claims, secret).substr(0, MintToken(claims, secret).rfind('.') + 1)},
    };
    for (const auto& [what, token] : tokens) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Get("/rest/v1/users", token).status, 401);
        EXPECT_EQ(SaveProgress({owner.id, "", token}, 99, 0, {}, 0).status, 401);
        EXPECT_EQ(
            Post("/rest/v1/leaderboard", {{"user_name", "X"}}, token, "resolution=merge-duplicates").status,
            401);
    }
    // No token at all: the board is readable, records are not.
    EXPECT_EQ(Get("/rest/v1/users").status, 401);
    EXPECT_EQ(SaveProgress({owner.id, "", ""}, 99, 0, {}, 0).status, 401);
    EXPECT_EQ(Get("/rest/v1/leaderboard?select=user_name,score").status, 200);
    EXPECT_EQ(OwnersRecord()["time_stamp"], 50);
}

TEST_F(Access, SignInThroughTheSocialStandInThenRotateAndRevoke) {
    const HttpAnswer login = Post("/social/v1/login", {{"id", "1001"}});
    ASSERT_EQ(login.status, 200) << login.text;
    const std::string provider = login.body["access_token"];
    const HttpAnswer me = Get("/social/v1/me", provider);
    EXPECT_EQ(me.body["name"], "Anna Maria Berg");
    EXPECT_EQ(me.body["friends"]["data"], json::parse(R"([{"id":"1002"},{"id":"1003"}])"));
    // A provider token is no access token.
    EXPECT_EQ(Get("/rest/v1/users", provider).status, 401);

    const HttpAnswer session =
        Post("/auth/v1/token?grant_type=id_token", {{"provider", "social"}, {"id_token", provider}});
    ASSERT_EQ(session.status, 200) << session.text;
    EXPECT_EQ(session.body["expires_in"], 900);
    EXPECT_EQ(session.body["user"]["social_id"], "1001");
    const std::string first = session.body["refresh_token"];
    EXPECT_EQ(Sql("SELECT count(*) FROM auth.refresh_tokens WHERE token_hash = sha256(convert_to('" + first +
                  "', 'UTF8'))"),
              "1");
    EXPECT_EQ(Sql("SELECT count(*) FROM auth.refresh_tokens WHERE position(convert_to('" + first +
                  "', 'UTF8') IN token_hash) > 0"),
              "0");

    // The same account on a second sign-in; a forged provider token is refused.
    const HttpAnswer again =
        Post("/auth/v1/token?grant_type=id_token", {{"provider", "social"}, {"id_token", provider}});
    EXPECT_EQ(again.body["user"]["id"], session.body["user"]["id"]);
    EXPECT_EQ(Post("/auth/v1/token?grant_type=id_token",
                   {{"provider", "social"},
                    {"id_token", MintToken({{"sub", "1001"}, {"iss", "peaks-social"}, {"exp", Now() + 60}},
                                           std::string(32, 'k'))}})
                  .status,
              401);

    const HttpAnswer rotated = Post("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", first}});
    ASSERT_EQ(rotated.status, 200) << rotated.text;
    const std::string second = rotated.body["refresh_token"];
    EXPECT_NE(second, first);
    EXPECT_EQ(Get("/rest/v1/users", rotated.body["access_token"]).status, 200);
    // The used token again: refused, and it ends the sessions it belonged to.
    EXPECT_EQ(Post("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", first}}).status, 401);
    EXPECT_EQ(Post("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", second}}).status, 401);

    // Log-out revokes the session's refresh token.
    const HttpAnswer fresh =
        Post("/auth/v1/token?grant_type=id_token", {{"provider", "social"}, {"id_token", provider}});
    ASSERT_EQ(
        Post("/auth/v1/logout", {{"refresh_token", fresh.body["refresh_token"]}}, fresh.body["access_token"])
            .status,
        204);
    EXPECT_EQ(
        Post("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", fresh.body["refresh_token"]}})
            .status,
        401);
}

}  // namespace
}  // namespace CloudTest
