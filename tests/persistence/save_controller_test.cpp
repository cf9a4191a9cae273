/*
 * Runs the save controller against several preference stores and checks what reaches them. A
 * controller reads its record as it is created, so a test fills the store first, then creates the
 * controller, changes its record and saves. A restart is played by replacing the world while the
 * store stays. Much of the code is about records that cannot be used: they are moved to a backup
 * key, or, where that fails, saving is blocked so the stored value survives. Small tests of the
 * clock helper and the version check close it.
 */
#include "persistence/save_controller.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/ui_manager.h"
#include "persistence/cloud_upload_stand_in.h"
#include "persistence/game_version_manager.h"
#include "persistence/player_data_json.h"
#include "persistence/time_helper.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "platform/services/sqlite_preferences_store.h"

using Orvane::Services::LogCapture;
using Orvane::Services::LogLevel;
using Orvane::Services::PlayerPrefs;
using Orvane::Services::ScopedPlayerPrefs;

namespace {

// Gives each test a preferences store of its own, a world that can be replaced, a log to search
// and a recorder in place of the cloud.
class SaveControllerTest : public ::testing::Test {
protected:
    // The record is already loaded when AddComponent returns, so whatever the store should hold
    // must be put there before this call.
    SaveController& Create() {
        auto& c = Engine::GameObject::Create("managers").AddComponent<SaveController>();
        c.cloudSave = &cloud;
        return c;
    }
    std::string Stored() { return PlayerPrefs::GetString(SaveController::PlayerDataKey); }
    // Needs the level and part of the text in the same line, so a warning does not pass for an
    // error.
    bool Logged(LogLevel level, const std::string& part) {
        for (const auto& l : log.lines())
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    ScopedPlayerPrefs prefs;
    // Optional so that emplace() can destroy the world and build a new one in mid-test. References
    // to components of the old world must not be used after that.
    std::optional<Engine::World> world{std::in_place};
    LogCapture log;
    RecordingCloudUpload cloud;
};

TEST_F(SaveControllerTest, FirstStartIsANewPlayerWrittenOnFirstSave) {
    SaveController& save = Create();
    EXPECT_EQ(SaveController::Instance(), &save);
    EXPECT_EQ(save.playerData.savedLevel, -1);
    EXPECT_EQ(save.playerData.storage.items.size(), 6u);
    // Loading alone writes nothing; the key appears with the first save.
    EXPECT_FALSE(PlayerPrefs::HasKey("pd"));
    save.Save(false);
    EXPECT_EQ(Stored(), SerializePlayerData(PlayerData::NewPlayer()));
    EXPECT_NE(Stored().find(R"("timestamp":0,"Coins":0})"), std::string::npos);
    EXPECT_TRUE(cloud.uploads.empty());
    // The argument decides about the upload: false saved to the store only, true also hands the
    // record to the cloud.
    save.Save(true);
    EXPECT_EQ(cloud.uploads.size(), 1u);
}

TEST_F(SaveControllerTest, SecondCopyDestroysItselfAndTheRecordSurvivesARestart) {
    SaveController& save = Create();
    save.playerData.SetCoins(321);
    save.playerData.progressData.LevelCompleted(0, 2);
    save.Save(false);
    SaveController& second = Create();
    EXPECT_EQ(SaveController::Instance(), &save);
    EXPECT_TRUE(second.gameObject().IsDestroyed());

    world.emplace();  // a new run over the same store
    SaveController& again = Engine::GameObject::Create("m").AddComponent<SaveController>();
    EXPECT_EQ(again.playerData.Coins(), 321);
    EXPECT_EQ(again.playerData.progressData.GetStars(0), 2);
}

TEST_F(SaveControllerTest, UnreadableRecordIsKeptAsideNeverOverwritten) {
    // Cut off inside the item list. The members before the cut could be read, yet none are taken:
    // the coins below are 0, not 900.
    const std::string broken = R"({"savedLevel":3,"storage":{"items":[900,)";
    PlayerPrefs::SetString("pd", broken);
    SaveController& save = Create();
    EXPECT_EQ(save.playerData.Coins(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("pd.unreadable"), broken);
    EXPECT_TRUE(Logged(LogLevel::Error, "kept it under \"pd.unreadable\""));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Starting a new player record"));
    save.Save(false);
    EXPECT_EQ(Stored(), SerializePlayerData(PlayerData::NewPlayer()));
    EXPECT_EQ(PlayerPrefs::GetString("pd.unreadable"), broken);

    // A later, different unreadable record goes beside the first backup.
    world.emplace();
    // Well-formed JSON this time, but with a text where a number belongs. The first backup key is
    // taken, so this one goes under the next.
    PlayerPrefs::SetString("pd", "{\"Coins\":\"many\"}");
    Engine::GameObject::Create("m").AddComponent<SaveController>();
    EXPECT_EQ(PlayerPrefs::GetString("pd.unreadable"), broken);
    EXPECT_EQ(PlayerPrefs::GetString("pd.unreadable.2"), "{\"Coins\":\"many\"}");
}

// A store whose string writes fail, as a full disk would.
class FullDiskStore final : public Orvane::Services::PreferencesStore {
public:
    std::string pd;

protected:
    std::optional<std::int32_t> ReadInt(std::string_view) override { return std::nullopt; }
    // Reading works for the one record, so the controller sees a text it cannot parse, not a
    // missing key.
    std::optional<std::string> ReadString(std::string_view key) override {
        if (key == "pd") return pd;
        return std::nullopt;
    }
    bool WriteInt(std::string_view, std::int32_t) override { return false; }
    bool WriteString(std::string_view, std::string_view) override { return false; }
    bool Contains(std::string_view key) override { return key == "pd"; }
    bool Remove(std::string_view) override { return false; }
    bool RemoveAll() override { return false; }
    // Renaming fails like the writes do, which leaves no way to put the record aside.
    bool Rename(std::string_view, std::string_view) override { return false; }
};

// A store whose reads fail (a disk error, a lock held elsewhere) while its writes would succeed.
class UnreachableStore final : public Orvane::Services::PreferencesStore {
public:
    std::string pd = "{\"Coins\":900}";
    // The only sign of trouble here. Reads return nothing and Contains says false, just as for a
    // new player, whose first save would replace the record.
    bool LastReadFailed() const override { return true; }

protected:
    std::optional<std::int32_t> ReadInt(std::string_view) override { return std::nullopt; }
    std::optional<std::string> ReadString(std::string_view) override { return std::nullopt; }
    bool WriteInt(std::string_view, std::int32_t) override { return true; }
    // Really changes the record, so a save that should have been held back would show in the test.
    bool WriteString(std::string_view key, std::string_view value) override {
        if (key == "pd") pd = value;
        return true;
    }
    bool Contains(std::string_view) override { return false; }
    bool Remove(std::string_view) override { return true; }
    bool RemoveAll() override { return true; }
    bool Rename(std::string_view, std::string_view) override { return true; }
};

TEST_F(SaveControllerTest, ARecordThatCannotBeReadIsNotOverwritten) {
    UnreachableStore store;
    // Takes the place of the fixture's own store until the end of the test. The store is declared
    // first so that it outlives this.
    ScopedPlayerPrefs use(store);
    SaveController& save = Create();
    EXPECT_TRUE(save.recordProtected());
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Player record could not be read; it will not be overwritten in this run"));
    // Differs from the stored 900, so a write would be noticed.
    save.playerData.SetCoins(5);
    save.Save(false);
    EXPECT_EQ(store.pd, "{\"Coins\":900}");
}

TEST_F(SaveControllerTest, UnreadableRecordThatCannotBeKeptIsNotOverwritten) {
    FullDiskStore store;
    store.pd = "{broken";
    ScopedPlayerPrefs use(store);
    SaveController& save = Create();
    EXPECT_TRUE(save.recordProtected());
    EXPECT_TRUE(Logged(LogLevel::Error, "could not be kept"));
    // Cleared so that the error found next must come from Save and not from loading.
    log.Clear();
    save.Save(false);
    EXPECT_TRUE(Logged(LogLevel::Error, "Player record not saved"));
    EXPECT_EQ(store.pd, "{broken");
}

// A data folder of its own, removed afterwards.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        // mkdtemp replaces the six X's in place, so it needs a writable string of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "peaks-save-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path File() const { return path / "prefs.db"; }
};

// One row's SQLite type and literal, read past the store (which reads only texts and integers).
std::pair<std::string, std::string> RawRow(const std::filesystem::path& file, const std::string& key) {
    // Opens a connection of its own and returns the value's type and its SQL literal, or two empty
    // texts when there is no such row.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    // quote() writes a blob as X'...' and a text in quotes, so two equal results mean the same
    // type and the same content.
    sqlite3_prepare_v2(db, "SELECT typeof(value), quote(value) FROM prefs WHERE key = ?1", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::pair<std::string, std::string> row;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        row = {reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
               reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))};
    // The column texts belong to the statement and are copied into the pair before this. The
    // statement must go before the connection, which sqlite3_close refuses to close while one is
    // open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return row;
}

// Puts the literal into the SQL as it stands, because SQLite takes the value's type from its form:
// X'...' is a blob, 900 an integer, 2.5 a real.
void PutRaw(const std::filesystem::path& file, const std::string& key, const std::string& literal) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string sql =
        "INSERT OR REPLACE INTO prefs (key, value) VALUES ('" + key + "', " + literal + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SaveControllerTest, ARecordOfAnotherTypeIsKeptAsideNotOverwritten) {
    // {"Coins":900} as a blob, an integer, a real.
    for (const std::string literal : {"X'7B22436F696E73223A3930307D'", "900", "2.5"}) {
        SCOPED_TRACE(literal);
        DataFolder folder;
        { Orvane::Services::SqlitePreferencesStore create(folder.File()); }
        // The store opened and closed just above has created the table this writes to.
        PutRaw(folder.File(), "pd", literal);
        const auto original = RawRow(folder.File(), "pd");
        {
            Orvane::Services::SqlitePreferencesStore store(folder.File());
            ScopedPlayerPrefs use(store);
            // A fresh world each round: while an earlier controller lives, a new one destroys
            // itself as a second copy.
            world.emplace();
            log.Clear();
            SaveController& save = Create();
            // Not protected, because the value could be moved aside. Saving therefore goes on as
            // normal.
            EXPECT_FALSE(save.recordProtected());
            EXPECT_EQ(save.playerData.Coins(), 0);
            EXPECT_TRUE(
                Logged(LogLevel::Error,
                       "Player record unreadable (not stored as a text); kept it under \"pd.unreadable\""));
            save.Save(false);
            EXPECT_EQ(Stored(), SerializePlayerData(PlayerData::NewPlayer()));
        }
        // Read after the block has closed the store. Type and literal must both match, so a value
        // turned into text on the way would fail.
        EXPECT_EQ(RawRow(folder.File(), "pd.unreadable"), original);  // the very value, of its own type
    }

    // In any store, and beside an earlier backup.
    PlayerPrefs::SetString("pd.unreadable", "{older");
    // From here on the fixture's own store is in use again, with a backup already under the first
    // key.
    PlayerPrefs::SetInt("pd", 900);
    world.emplace();
    Create();
    EXPECT_EQ(PlayerPrefs::GetString("pd.unreadable"), "{older");
    EXPECT_EQ(PlayerPrefs::GetInt("pd.unreadable.2"), 900);
    // The value was moved, not copied, and no new record is written before the first save.
    EXPECT_FALSE(PlayerPrefs::HasKey("pd"));
}

TEST_F(SaveControllerTest, ADamagedStoreLeavesANoticeThatIsTakenOnce) {
    DataFolder folder;
    // These bytes are no SQLite database. The temporary stream closes at the end of the statement,
    // so they are on disk before the store opens the file.
    std::ofstream(folder.File()) << std::string(4096, 'G');
    {
        Orvane::Services::SqlitePreferencesStore store(folder.File());
        ScopedPlayerPrefs use(store);
        world.emplace();
        SaveController& save = Create();
        EXPECT_TRUE(Logged(LogLevel::Warning,
                           "The saved game was damaged and starts afresh; the damaged file is kept as '" +
                               store.damagedCopy().string() + "'"));
        // Marks the record in the fresh store, so the next run can show that it reads this one.
        save.playerData.SetCoins(40);
        save.Save(false);
    }
    // Not shown in that run: the next one still has it, and only once.
    Orvane::Services::SqlitePreferencesStore store(folder.File());
    // The same path now holds a healthy database, so the notice can only come from what the
    // earlier run stored.
    ScopedPlayerPrefs use(store);
    world.emplace();
    EXPECT_EQ(Create().playerData.Coins(), 40);
    EXPECT_TRUE(SaveController::TakeDamagedStoreNotice());
    EXPECT_FALSE(SaveController::TakeDamagedStoreNotice());
    // Another restart shows that taking the notice removed it from the store and not just from
    // memory.
    world.emplace();
    Create();
    EXPECT_FALSE(SaveController::TakeDamagedStoreNotice());
}

TEST_F(SaveControllerTest, CompletionStampsTheClockRecordsProgressAndUploads) {
    Orvane::Services::ManualClock clock(1'767'225'600);
    Orvane::Services::ScopedClock useClock(clock);
    SaveController& save = Create();
    save.LevelCompleted(4, 3);
    // A worse result leaves the 3 stars in place but is still saved and uploaded, hence two
    // uploads.
    save.LevelCompleted(4, 2);
    EXPECT_EQ(save.playerData.timestamp, 1'767'225'600);
    EXPECT_EQ(save.playerData.progressData.GetStars(4), 3);
    EXPECT_EQ(save.playerData.progressData.unlockedLevel, 5);
    EXPECT_EQ(cloud.uploads.size(), 2u);
    EXPECT_EQ(DeserializePlayerData(Stored()).progressData.unlockedLevel, 5);
}

TEST_F(SaveControllerTest, RunningLevelIsCapturedAtEverySaveUntilCleared) {
    SaveController& save = Create();
    int captures = 0;
    // The controller calls this function at each save while a level runs. It holds a reference to
    // the counter, which must live as long as the function may be called.
    save.SetLevelInProgress({}, [&] {
        ::SaveData s;
        s.levelID = 6;
        // 100 at the first save and 200 at the second, so the stored score tells which capture it
        // came from.
        s.score = 100 * ++captures;
        s.activeCards.resize(3);
        return s;
    });
    save.Save(false);
    save.Save(false);
    PlayerData stored = DeserializePlayerData(Stored());
    // Comes from the captured state's levelID.
    EXPECT_EQ(stored.savedLevel, 6);
    EXPECT_EQ(stored.saveData.score, 200);
    EXPECT_EQ(stored.saveData.activeCards.size(), 3u);

    UIManager::LoadFromSave = true;
    save.ClearSaveData();
    EXPECT_FALSE(save.HasLevelInProgress());
    EXPECT_FALSE(UIManager::LoadFromSave);
    save.Save(false);
    stored = DeserializePlayerData(Stored());
    // Still 2: once cleared, the function is not called by the save above.
    EXPECT_EQ(captures, 2);
    EXPECT_EQ(stored.savedLevel, -1);
    EXPECT_FALSE(stored.saveData.SaveAvailable());
    EXPECT_EQ(stored.saveData.score, 200);  // only the cards are forgotten
}

TEST_F(SaveControllerTest, SaveLevelTakesTheStatesOwnLevel) {
    SaveController& save = Create();
    ::SaveData s;
    s.levelID = 9;
    s.activeCards.resize(1);
    // The state says level 9 and the argument says 2; the state wins.
    save.SaveLevel(s, 2);
    EXPECT_EQ(DeserializePlayerData(Stored()).savedLevel, 9);
}

TEST(TimeHelperTest, FilterTimeAndTheClock) {
    // The sign is dropped and a single digit gets a leading zero.
    EXPECT_EQ(TimeHelper::FilterTime(-3), "03");
    EXPECT_EQ(TimeHelper::FilterTime(0), "00");
    EXPECT_EQ(TimeHelper::FilterTime(9), "09");
    EXPECT_EQ(TimeHelper::FilterTime(10), "10");
    EXPECT_EQ(TimeHelper::FilterTime(-59), "59");
    Orvane::Services::ManualClock clock(42);
    Orvane::Services::ScopedClock use(clock);
    EXPECT_EQ(TimeHelper::GetUnixTimestamp(), 42);
}

TEST(GameVersionManagerTest, UpdateIsNoticedOncePerNewVersionNotOnFirstRun) {
    ScopedPlayerPrefs prefs;
    // The runs share one store, so their order matters: each compares its version with the one the
    // run before it left. The first finds none and reports no update.
    const struct {
        const char* version;
        bool updated;
    } runs[] = {{"1.0", false}, {"1.0", false}, {"1.1", true}, {"1.1", false}};
    for (const auto& r : runs) {
        Engine::World world;
        Engine::HeadlessRunner run(world);
        GameVersionManager::WasGameUpdated = false;  // a new process
        auto& v = Engine::GameObject::Create("v").AddComponent<GameVersionManager>();
        // Set before the frame runs, since that is when the component makes its comparison.
        v.applicationVersion = r.version;
        run.Frame();
        EXPECT_EQ(GameVersionManager::WasGameUpdated, r.updated) << r.version;
        // The version is stored in every run, which is why the second start of 1.1 is no longer
        // news.
        EXPECT_EQ(PlayerPrefs::GetString("YRD-version"), r.version);
    }
}

}  // namespace
