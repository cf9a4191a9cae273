// The game's cloud save against the real server: sign-in reconciles by one merging upload, an
// unconfirmed upload stays pending across a restart, a late answer never undoes a newer change,
// and tokens stay out of the log and the record.
#include "persistence/cloud_save_controller.h"

#include <sys/stat.h>

#include <thread>

#include "cloud_fixture.h"
#include "persistence/player_data_json.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/curl_http_client.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "platform/services/secret_file.h"

namespace CloudTest {
namespace {

using Orvane::Services::CurlHttpClient;
using Orvane::Services::MainThreadQueue;

// Plays the game's side of cloud saving: one device record, a controller working on it, and a
// headless runner whose frames the tests drive while they wait for answers.
class CloudSave : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        // The counter gives each test its own session file, so no test resumes the session of an
        // earlier one.
        sessionFile = CloudEnvironment::Dir() + "/session-" + std::to_string(counter++);
        device = PlayerData::NewPlayer();
    }
    void TearDown() override {
        std::filesystem::remove(sessionFile);
        CloudFixture::TearDown();
    }
    // The controller works on the fixture's own record through a reference, so a second controller
    // carries on with the same data, as after a restart. It gets the URL when built, so after
    // StartFront, which changes the port, a new one is needed.
    std::unique_ptr<CloudSaveController> Controller(CurlHttpClient& http) {
        auto c = std::make_unique<CloudSaveController>(
            http, Url(), sessionFile,
            CloudSaveController::Record{[this]() -> PlayerData& { return device; },
                                        [this] { ++localSaves; }});
        c->OnRecordAdopted = [this] { ++adoptions; };
        return c;
    }
    // Runs frames instead of blocking, for at most 15 s. The condition is evaluated many times, so
    // it must have no side effects; its last value is the result, false after a timeout.
    template <class Done>
    bool FramesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runner.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::string ProviderToken(const std::string& socialId) {
        // If the login fails there is no token string, and the json conversion throws.
        return Post("/social/v1/login", {{"id", socialId}}).body["access_token"];
    }
    // The cloud already holds a record for the social account: five levels and 200 coins, old.
    void AnotherDevicePlayed(const std::string& socialId) {
        // Uses plain requests rather than a controller, so the device record and session file stay
        // untouched.
        const HttpAnswer session = Post("/auth/v1/token?grant_type=id_token",
                                        {{"provider", "social"}, {"id_token", ProviderToken(socialId)}});
        ASSERT_EQ(session.status, 200);
        ASSERT_EQ(Post("/rest/v1/rpc/save_progress",
                       {{"time_stamp", 1000},
                        {"coins", 200},
                        {"progress_list", {3, 3, 3, 2, 1}},
                        {"unlocked_level", 5}},
                       session.body["access_token"])
                      .status,
                  200);
    }
    // Timestamp 2000 is newer than the cloud's 1000, but the progress is smaller: one star on
    // level 0 against the cloud's three.
    void GuestWonLevelZero() {
        device.progressData.LevelCompleted(0, 1);
        device.SetCoins(50);
        device.storage.Set(ItemType::Joker, 4);
        device.timestamp = 2000;
    }
    bool SignIn(CloudSaveController& c, const std::string& socialId) {
        std::optional<bool> result;
        c.SignInWithCredential(ProviderToken(socialId), [&](bool ok) { result = ok; });
        // The callback alone does not show that the merging upload has finished, so both are
        // awaited. *result is read only when the wait succeeded, and then it has a value.
        return FramesUntil([&] { return result.has_value() && !c.uploading(); }) && *result;
    }

    Engine::World world;
    // Built from world, so world must be declared first.
    Engine::HeadlessRunner runner{world};
    Orvane::Services::ScopedPlayerPrefs prefs;
    Orvane::Services::LogCapture log;
    std::filesystem::path sessionFile;
    PlayerData device;
    int localSaves = 0, adoptions = 0;
    static inline int counter = 0;
};

TEST_F(CloudSave, SignInReconcilesByOneMergeAndKeepsTokensPrivate) {
    AnotherDevicePlayed("1001");
    GuestWonLevelZero();
    CurlHttpClient http(MainThreadQueue::Current());
    auto cloud = Controller(http);
    ASSERT_TRUE(SignIn(*cloud, "1001"));
    EXPECT_FALSE(cloud->pending());
    EXPECT_EQ(adoptions, 1);
    EXPECT_EQ(device.progressData.unlockedLevel, 5);  // the guest's one level did not erase the cloud's five
    // The cloud's 3 + 3 + 3 + 2 + 1 stars; the guest's single star on level 0 must neither lower
    // its three nor be added to them.
    EXPECT_EQ(device.progressData.GetTotalStars(), 12);
    EXPECT_EQ(device.Coins(), 50);  // the newer record's coins
    // The cloud record was saved without any items, so the device's jokers must survive the merge.
    EXPECT_EQ(device.storage.Get(ItemType::Joker), 4);
    EXPECT_TRUE(device.usingFirebase);
    EXPECT_FALSE(device.firebaseID.value_or("").empty());

    struct stat info {};
    ASSERT_EQ(stat(sessionFile.c_str(), &info), 0);
    // Only the owner may read or write the session file, since it holds the refresh token.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string refresh = *Orvane::Services::SecretFile::Read(sessionFile);
    const std::string record = SerializePlayerData(device);
    EXPECT_EQ(record.find(refresh), std::string::npos);
    // A JWT starts with its JSON header in base64url, where the opening of {"alg" becomes "eyJ",
    // so this finds such a token without knowing its value.
    EXPECT_EQ(record.find("eyJ"), std::string::npos);  // no token in "pd"
    for (const auto& line : log.texts()) {
        EXPECT_EQ(line.find(refresh), std::string::npos) << line;
        EXPECT_EQ(line.find("eyJ"), std::string::npos) << line;
    }
}

TEST_F(CloudSave, AnUnconfirmedUploadStaysPendingAndGoesUpAfterARestart) {
    CurlHttpClient http(MainThreadQueue::Current());
    {
        auto cloud = Controller(http);
        ASSERT_TRUE(SignIn(*cloud, "1002"));
        // With the front gone the upload can get no answer: it has to end, yet stay marked as
        // pending. The controller is then destroyed at the end of the block, as if the game had
        // closed.
        StopFront();
        device.progressData.LevelCompleted(0, 3);
        device.timestamp = 3000;
        cloud->SaveToFirebase(device);
        ASSERT_TRUE(FramesUntil([&] { return !cloud->uploading(); }));
        EXPECT_TRUE(cloud->pending());
    }
    StartFront();
    // Created only after StartFront so that it gets the new port. It shares the record and session
    // file with the first controller.
    auto restarted = Controller(http);
    std::optional<bool> resumed;
    restarted->ResumeSession([&](bool ok) { resumed = ok; });
    // Resuming may report back before the upload is done, so the wait also covers uploading and
    // pending.
    ASSERT_TRUE(
        FramesUntil([&] { return resumed.has_value() && !restarted->uploading() && !restarted->pending(); }));
    EXPECT_TRUE(*resumed);
    // This account had no earlier record, so the one entry, level 0 with three stars, can only
    // come from the resumed upload.
    EXPECT_EQ(Sql("SELECT progress_list::text FROM api.users u JOIN auth.accounts a ON a.id = u.account_id "
                  "WHERE a.provider_id = '1002'"),
              "{3}");
}

TEST_F(CloudSave, ALateAnswerNeverUndoesASpendMadeMeanwhile) {
    AnotherDevicePlayed("1003");
    GuestWonLevelZero();
    CurlHttpClient http(MainThreadQueue::Current());
    auto cloud = Controller(http);
    ASSERT_TRUE(SignIn(*cloud, "1003"));
    device.timestamp = 4000;
    cloud->SaveToFirebase(device);
    // No frame runs between the save and this spend. The upload began with 50 coins and the device
    // now has 40; adopting the answer as it stands would give the 10 back.
    device.SetCoins(device.Coins() - 10);  // a booster bought before the answer lands
    ASSERT_TRUE(FramesUntil([&] { return !cloud->uploading() && !cloud->pending(); }));
    EXPECT_EQ(device.Coins(), 40);
    // The test does not save again after the spend, so the controller itself has to bring the 40
    // to the cloud before pending clears.
    EXPECT_EQ(Sql("SELECT coins FROM api.users u JOIN auth.accounts a ON a.id = u.account_id WHERE "
                  "a.provider_id = '1003'"),
              "40");
}

TEST_F(CloudSave, SignOutEndsTheSessionEverywhere) {
    CurlHttpClient http(MainThreadQueue::Current());
    auto cloud = Controller(http);
    ASSERT_TRUE(SignIn(*cloud, "1004"));
    // Read before SignOut, which deletes the file; the token is needed below to show that the
    // server refuses it.
    const std::string refresh = *Orvane::Services::SecretFile::Read(sessionFile);
    cloud->SignOut();
    // No frame has run since SignOut, so the local state must be cleared at once, without waiting
    // for the server.
    EXPECT_FALSE(cloud->signedIn());
    EXPECT_FALSE(std::filesystem::exists(sessionFile));
    EXPECT_FALSE(device.usingFirebase);
    EXPECT_EQ(device.firebaseID.value_or(""), "");
    // The log-out request must finish first, or the refresh below could reach the server before
    // the token is revoked.
    ASSERT_TRUE(FramesUntil([&] { return http.inFlight() == 0; }));
    EXPECT_EQ(Post("/auth/v1/token?grant_type=refresh_token", {{"refresh_token", refresh}}).status, 401);
}

}  // namespace
}  // namespace CloudTest
