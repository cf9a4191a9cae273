/*
 * Checks stored preferences from the stores up to the static PlayerPrefs front, and the folder
 * they are kept in. The typed tests run the same cases on the memory store and the SQLite store
 * through PreferencesStore, so both must behave alike. The SQLite tests work on real files in a
 * TempFolder: they damage, delete or rename things under the store, or kill a child process, and
 * then look at what can still be read. PlayerPrefs passes calls to an installed store or, without
 * one, to a memory store of the calling thread. Log::SetConsole() and PlayerPrefs::SetStore()
 * outlast a test, so the tests switch them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/data_folder.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "platform/services/sqlite_preferences_store.h"

using namespace Orvane::Services;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp() replaces the X's in place and creates the folder, so it needs a writable
        // buffer. The unique name keeps test runs apart.
        std::string pattern = (fs::temp_directory_path() / "peaks-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The overload with an error code does not throw, and an exception leaving a destructor
        // would end the process.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path File() const { return path_ / "prefs.db"; }

private:
    fs::path path_;
};

// The same semantics for both stores.
template <typename Store>
struct StoreFactory;
// The general template is only declared, so a store type without its own specialisation does not
// compile.
template <>
struct StoreFactory<MemoryPreferencesStore> {
    TempFolder folder;
    std::unique_ptr<PreferencesStore> Make() { return std::make_unique<MemoryPreferencesStore>(); }
};
template <>
struct StoreFactory<SqlitePreferencesStore> {
    TempFolder folder;
    std::unique_ptr<PreferencesStore> Make() {
        return std::make_unique<SqlitePreferencesStore>(folder.File());
    }
};

template <typename Store>
class PreferencesStoreTest : public ::testing::Test {
protected:
    // The order of these two members matters. The store is made by the factory, so the factory
    // comes first; members are destroyed in reverse, so the store closes its file before the
    // folder is removed.
    StoreFactory<Store> factory;
    std::unique_ptr<PreferencesStore> store = factory.Make();
};

using StoreTypes = ::testing::Types<MemoryPreferencesStore, SqlitePreferencesStore>;
TYPED_TEST_SUITE(PreferencesStoreTest, StoreTypes);

TYPED_TEST(PreferencesStoreTest, ValuesRoundTripAndMissingKeysGiveDefaults) {
    // The base class depends on the test's type parameter, so its members are found only through
    // this->.
    PreferencesStore& s = *this->store;
    EXPECT_EQ(s.GetInt("coins"), 0);
    EXPECT_EQ(s.GetInt("coins", 75), 75);
    EXPECT_EQ(s.GetString("pd"), "");
    EXPECT_EQ(s.GetString("pd", "none"), "none");
    EXPECT_FALSE(s.HasKey("coins"));

    // Five bytes: a, NUL, b and the two bytes of an accented letter. The length must be given,
    // because a string made from the bare literal would stop at the NUL and hold only "a".
    const std::string withNul("a\0b\xC3\xA9", 5);
    // The smallest int. It is written as a subtraction because 2147483648 does not fit in an int
    // before the minus sign applies.
    EXPECT_TRUE(s.SetInt("coins", -2147483647 - 1));
    EXPECT_TRUE(s.SetString("pd", withNul));
    EXPECT_TRUE(s.SetString("empty", ""));
    EXPECT_EQ(s.GetInt("coins", 5), -2147483647 - 1);
    EXPECT_EQ(s.GetString("pd"), withNul);
    EXPECT_TRUE(s.HasKey("empty"));
    // An empty string is a stored value, so the default "x" must not take its place.
    EXPECT_EQ(s.GetString("empty", "x"), "");

    EXPECT_TRUE(s.SetInt("coins", 12));
    EXPECT_EQ(s.GetInt("coins"), 12);
}

TYPED_TEST(PreferencesStoreTest, AKeyHoldsOneValueOfOneType) {
    PreferencesStore& s = *this->store;
    s.SetString("rated", "1");
    EXPECT_EQ(s.GetInt("rated", -1), -1);  // a string is not read as an int, even when it looks like one
    s.SetInt("rated", 1);
    EXPECT_EQ(s.GetInt("rated"), 1);
    EXPECT_EQ(s.GetString("rated", "none"), "none");  // the int replaced the string
}

TYPED_TEST(PreferencesStoreTest, DeleteKeyAndDeleteAll) {
    PreferencesStore& s = *this->store;
    s.SetInt("t1", 1);
    s.SetString("t2", "x");
    EXPECT_TRUE(s.DeleteKey("t1"));
    // True means that the store carried out the request, not that there was something to remove.
    EXPECT_TRUE(s.DeleteKey("never-set"));
    EXPECT_FALSE(s.HasKey("t1"));
    EXPECT_TRUE(s.HasKey("t2"));
    EXPECT_TRUE(s.DeleteAll());
    EXPECT_FALSE(s.HasKey("t2"));
    EXPECT_EQ(s.GetString("t2", "gone"), "gone");
    EXPECT_TRUE(s.SetInt("t1", 3));  // still usable afterwards
    EXPECT_EQ(s.GetInt("t1"), 3);
    EXPECT_TRUE(s.Save());
}

TYPED_TEST(PreferencesStoreTest, MoveKeyCarriesTheValueOfEitherType) {
    PreferencesStore& s = *this->store;
    s.SetInt("pd", 7);
    s.SetString("old", "x");
    // The type moves with the value: the target held the string "x" and afterwards holds the
    // integer 7.
    EXPECT_TRUE(s.MoveKey("pd", "old"));  // replaces what the target held
    EXPECT_FALSE(s.HasKey("pd"));
    EXPECT_EQ(s.GetInt("old"), 7);
    s.SetString("pd", "{");
    EXPECT_TRUE(s.MoveKey("pd", "kept"));
    EXPECT_EQ(s.FindString("kept"), "{");
    EXPECT_EQ(s.FindString("pd"), std::nullopt);
    // A move without a source returns false and leaves the target alone, as the next line checks.
    EXPECT_FALSE(s.MoveKey("pd", "kept"));  // nothing to move
    EXPECT_EQ(s.FindString("kept"), "{");
    EXPECT_EQ(s.FindString("old"), std::nullopt);  // an integer is no text
}

TEST(SqlitePreferencesStoreTest, ValuesSurviveReopening) {
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.File());
        ASSERT_TRUE(store.ok()) << store.error();
        store.SetInt("unlockedLevel", 12);
        // Longer than one 4 KiB page, so the value has to be spread over several.
        store.SetString("pd", std::string(20000, 'x'));
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    // The first store was closed at the end of its scope, so these values can only come from the
    // file.
    SqlitePreferencesStore reopened(folder.File());
    EXPECT_EQ(reopened.GetInt("unlockedLevel"), 12);
    EXPECT_EQ(reopened.GetString("pd"), std::string(20000, 'x'));
    EXPECT_FALSE(reopened.HasKey("gone"));
}

// The child writes and dies at once, without closing anything; the parent must find the value.
void WriteInChildAndDie(const fs::path& file, bool sigkill) {
    const pid_t child = fork();
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Changes the child's copy of the setting; the parent's console stays as it is.
        Log::SetConsole(false);
        SqlitePreferencesStore store(file);
        const bool written =
            store.ok() && store.SetInt("coins", 321) && store.SetString("pd", "{\"Coins\":321}");
        // The child must leave through _exit(). Returning would run the remaining tests a second
        // time, and exit() would run the exit handlers inherited from the parent. Code 3 tells the
        // parent that the write itself failed.
        if (!written) _exit(3);
        // SIGKILL cannot be caught, and _exit() skips destructors too, so the store is not closed
        // on either path.
        if (sigkill) raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (sigkill) {
        // Also catches a failed write: the child then leaves with code 3 before it reaches the
        // signal.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(SqlitePreferencesStoreTest, AWriteSurvivesTheProcessDyingRightAfterIt) {
    for (bool sigkill : {false, true}) {
        SCOPED_TRACE(sigkill ? "SIGKILL" : "_exit");
        TempFolder folder;
        WriteInChildAndDie(folder.File(), sigkill);
        SqlitePreferencesStore store(folder.File());
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ(store.GetInt("coins"), 321);
        EXPECT_EQ(store.GetString("pd"), "{\"Coins\":321}");
    }
}

TEST(SqlitePreferencesStoreTest, AnUnusableFileIsReportedAndNeverCrashes) {
    TempFolder folder;
    // A file whose folder does not exist, and a path that is itself a folder.
    const fs::path cases[] = {folder.path() / "missing-folder" / "prefs.db", folder.path()};
    for (const fs::path& file : cases) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        Log::SetConsole(false);
        SqlitePreferencesStore store(file);
        Log::SetConsole(true);
        EXPECT_FALSE(store.ok());
        EXPECT_FALSE(store.error().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text.rfind("[Prefs] cannot open preferences '" + file.string() + "': ", 0),
                  0u)
            << log.lines()[0].text;

        Log::SetConsole(false);
        // Without an open file each write reports false, while the reads below give the caller's
        // default.
        EXPECT_FALSE(store.SetInt("coins", 5));
        EXPECT_FALSE(store.SetString("pd", "{}"));
        EXPECT_FALSE(store.DeleteKey("pd"));
        EXPECT_FALSE(store.DeleteAll());
        EXPECT_FALSE(store.Save());
        Log::SetConsole(true);
        EXPECT_EQ(store.GetInt("coins", 7), 7);
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_TRUE(log.Contains("[Prefs] writing 'coins' failed: preferences '" + file.string() +
                                 "' are not open (" + store.error() + ")"));
        EXPECT_TRUE(store.damagedCopy().empty());  // a file that cannot be opened is not damaged
    }
    // The failed attempts left nothing behind: the missing folder was not created and nothing was
    // set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 0);
}

// A file that does not exist gives an empty string, because the stream fails to open and the
// iterator is at its end at once. The cases without a log rely on this.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytesAt(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    // Opening for reading as well as writing keeps the existing contents; writing alone would
    // empty the file first.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real store of a dozen 4 KiB pages, closed cleanly (its log checkpointed into the file).
void MakeStoreOfSeveralPages(const fs::path& file) {
    SqlitePreferencesStore store(file);
    // 40 values of 900 bytes make 36000 bytes, more than eight pages of 4096. The cases that
    // overwrite the second page or cut inside the fourth need that size.
    for (int i = 0; i < 40; ++i)
        store.SetString("key" + std::to_string(i), std::string(900, char('a' + i % 26)));
}

std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    // A fixed pattern (7, 138, 18, ...), so the damage is the same in each run.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

TEST(SqlitePreferencesStoreTest, ADamagedFileIsSetAsideWithItsLogAndTheStoreStartsAfresh) {
    // damage() creates the file as well as spoiling it, and withLog says whether a -wal file must
    // lie beside it afterwards.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        bool withLog;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { std::ofstream(f) << std::string(8192, 'G'); }, false},
        {"damaged header",
         [](const fs::path& f) {
             MakeStoreOfSeveralPages(f);
             // The first 16 bytes of a SQLite database hold its identifying string.
             WriteBytesAt(f, 0, Garbage(16));
         },
         false},
        {"damaged pages",
         [](const fs::path& f) {
             MakeStoreOfSeveralPages(f);
             // Overwrites the second page and leaves the first one with its header intact, so
             // looking at the header alone would not reveal the damage.
             WriteBytesAt(f, 4096, Garbage(4096));
         },
         false},
        {"truncated",
         [](const fs::path& f) {
             MakeStoreOfSeveralPages(f);
             // 12388 bytes: three whole pages and 100 bytes of the fourth.
             fs::resize_file(f, 3 * 4096 + 100);
         },
         false},
        {"damaged with its log beside it",
         [](const fs::path& f) {
             MakeStoreOfSeveralPages(f);
             // The child is killed, so its last writes remain in the log and are not moved into
             // the main file.
             WriteInChildAndDie(f, true);  // leaves -wal and -shm
             WriteBytesAt(f, 0, Garbage(100));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder.File();
        Log::SetConsole(false);
        c.damage(file);
        Log::SetConsole(true);
        // Read before the store opens, because opening moves the file away.
        const std::string damagedBytes = ReadBytes(file);
        const std::string logBytes = ReadBytes(file.string() + "-wal");
        ASSERT_EQ(fs::exists(file.string() + "-wal"), c.withLog);

        LogCapture log;
        Log::SetConsole(false);
        {
            SqlitePreferencesStore store(file);
            Log::SetConsole(true);
            ASSERT_TRUE(store.ok()) << store.error();
            const fs::path aside = file.string() + ".damaged-1";
            EXPECT_EQ(store.damagedCopy(), aside);
            EXPECT_EQ(ReadBytes(aside), damagedBytes);
            // SQLite finds a log by the database's name plus "-wal", so the log has to take the
            // copy's new name. Left in place, it would lie beside the fresh file it does not
            // belong to.
            if (c.withLog) {
                EXPECT_EQ(ReadBytes(aside.string() + "-wal"), logBytes);
            }
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
            EXPECT_EQ(
                log.lines()[0].text.rfind("[Prefs] preferences '" + file.string() + "' are damaged (", 0), 0u)
                << log.lines()[0].text;
            EXPECT_NE(log.lines()[0].text.find("moved them to '" + aside.string() + "' and started afresh"),
                      std::string::npos);

            EXPECT_EQ(store.GetString("key0", "none"), "none");  // afresh, not half-read
            EXPECT_TRUE(store.SetString("pd", "{}"));
            // Taking the path also clears it, whereas damagedCopy() only looks at it.
            EXPECT_EQ(store.TakeDamagedCopy(), aside);
            EXPECT_TRUE(store.TakeDamagedCopy().empty());  // told once
        }
        SqlitePreferencesStore reopened(file);
        // The fresh file is sound, so opening it a second time sets nothing aside.
        EXPECT_TRUE(reopened.damagedCopy().empty());
        EXPECT_EQ(reopened.GetString("pd"), "{}");
    }
}

TEST(SqlitePreferencesStoreTest, AnotherDamagedFileGoesBesideTheFirstCopy) {
    TempFolder folder;
    const fs::path file = folder.File();
    Log::SetConsole(false);
    for (int n = 1; n <= 2; ++n) {
        // Fills the file with '1' in the first round and '2' in the second, so the copies can be
        // told apart. The stream is a temporary and is closed before the store opens the file.
        std::ofstream(file) << std::string(4096, char('0' + n));
        SqlitePreferencesStore store(file);
        EXPECT_EQ(store.damagedCopy(), file.string() + ".damaged-" + std::to_string(n));
    }
    Log::SetConsole(true);
    EXPECT_EQ(ReadBytes(file.string() + ".damaged-1"), std::string(4096, '1'));
    EXPECT_EQ(ReadBytes(file.string() + ".damaged-2"), std::string(4096, '2'));
}

TEST(SqlitePreferencesStoreTest, AFileDeletedWhileOpenIsWrittenAgainWithEveryValue) {
    const std::pair<const char*, std::function<void(const fs::path&)>> deletions[] = {
        {"the file and its log",
         [](const fs::path& f) {
             // On Linux a removed file stays usable through handles that are already open. Writes
             // could go on without an error into a file that no path leads to, so the store has to
             // notice the removal. The empty suffix stands for the database file itself.
             for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(f.string() + suffix);
         }},
        {"the whole folder", [](const fs::path& f) { fs::remove_all(f.parent_path()); }},
    };
    for (const auto& [name, remove] : deletions) {
        SCOPED_TRACE(name);
        TempFolder folder;
        // One level below the temporary folder, so that the second case can remove the whole data
        // folder.
        const fs::path file = folder.path() / "data" / "prefs.db";
        fs::create_directories(file.parent_path());
        LogCapture log;
        {
            SqlitePreferencesStore store(file);
            ASSERT_TRUE(store.ok()) << store.error();
            store.SetInt("t1", 1);
            store.SetString("pd", "before");
            remove(file);
            Log::SetConsole(false);
            EXPECT_TRUE(store.SetString("pd", "after"));
            Log::SetConsole(true);
            EXPECT_TRUE(fs::exists(file));
            // The two values are t1 and pd, counted with pd already at its new text.
            EXPECT_TRUE(log.Contains("[Prefs] preferences '" + file.string() +
                                     "' were removed while open; wrote their 2 values again"));
            EXPECT_EQ(store.GetInt("t1"), 1);
            // A further write must land in the new file too; it is checked after reopening.
            EXPECT_TRUE(store.SetInt("t2", 2));
        }
        SqlitePreferencesStore reopened(file);
        EXPECT_EQ(reopened.GetInt("t1"), 1);
        EXPECT_EQ(reopened.GetInt("t2"), 2);
        EXPECT_EQ(reopened.GetString("pd"), "after");
    }
}

TEST(SqlitePreferencesStoreTest, ALogDeletedWhileOpenLosesNoCommitAtAKill) {
    TempFolder folder;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Log::SetConsole(false);
        SqlitePreferencesStore store(folder.File());
        const bool first = store.SetInt("coins", 1);
        // The first commit may exist only in this log, so the next write has to bring it back
        // along with its own value.
        fs::remove(folder.File().string() + "-wal");
        if (!first || !store.SetInt("stars", 2)) _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that could not write leaves with code 3 instead of a signal and fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
    SqlitePreferencesStore store(folder.File());
    EXPECT_EQ(store.GetInt("coins"), 1);
    EXPECT_EQ(store.GetInt("stars"), 2);
}

TEST(SqlitePreferencesStoreTest, AWriteThatSqliteRefusesIsReportedAsAFailure) {
    TempFolder folder;
    SqlitePreferencesStore store(folder.File());
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE(store.SetString("pd", "kept"));
    // Someone else takes the table away under the open store.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File().c_str(), &other), SQLITE_OK);
    // With the table renamed, the store's statements fail while the stored values stay unharmed.
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE prefs RENAME TO moved", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    Log::SetConsole(false);
    const bool written = store.SetString("pd", "new");
    Log::SetConsole(true);
    EXPECT_FALSE(written);
    EXPECT_NE(store.error().find("no such table"), std::string::npos) << store.error();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "[Prefs] writing 'pd' failed: " + store.error());
    Log::SetConsole(false);
    EXPECT_EQ(store.GetString("pd", "unknown"), "unknown");
    Log::SetConsole(true);
    // The caller gets the same default for a failed read and for a missing key; only this flag
    // separates them. A later read that succeeds clears it, even when the key is missing.
    EXPECT_TRUE(store.LastReadFailed());  // a default, not a missing key

    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE moved RENAME TO prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The refused write changed nothing: the value from before the rename is still there.
    EXPECT_EQ(store.GetString("pd"), "kept");
    EXPECT_FALSE(store.LastReadFailed());
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_FALSE(store.LastReadFailed());
    EXPECT_TRUE(store.SetString("pd", "new"));  // and it recovers once the table is back
    EXPECT_EQ(store.GetString("pd"), "new");
}

TEST(PlayerPrefsTest, GoesToTheInstalledStoreAndFallsBackToMemory) {
    MemoryPreferencesStore installed;
    PlayerPrefs::SetStore(&installed);
    PlayerPrefs::SetInt("musicVolume", 4);
    PlayerPrefs::SetString("pd", "{}");
    EXPECT_EQ(installed.GetInt("musicVolume"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("pd"), "{}");
    EXPECT_TRUE(PlayerPrefs::HasKey("pd"));
    PlayerPrefs::DeleteKey("pd");
    EXPECT_FALSE(installed.HasKey("pd"));

    // PlayerPrefs refers to the store it was given and does not copy it, so the local store has to
    // be uninstalled before it goes out of scope.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_NE(&PlayerPrefs::store(), &installed);
    // The fallback lives longer than one test, so values left on this thread are cleared first,
    // and again at the end.
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("musicVolume", -1), -1);
    PlayerPrefs::SetInt("musicVolume", 9);
    EXPECT_EQ(installed.GetInt("musicVolume"), 4);  // the fallback does not write through

    // Each thread has its own fallback.
    int seenOnOtherThread = 0;
    std::thread([&] { seenOnOtherThread = PlayerPrefs::GetInt("musicVolume", -1); }).join();
    // This thread's fallback holds 9, yet the other thread gets its default.
    EXPECT_EQ(seenOnOtherThread, -1);
    PlayerPrefs::DeleteAll();
}

TEST(PlayerPrefsTest, ScopedStoreStartsEmptyAndPutsThePreviousBack) {
    MemoryPreferencesStore outer;
    outer.SetInt("rated", 1);
    PlayerPrefs::SetStore(&outer);
    {
        ScopedPlayerPrefs scope;
        EXPECT_FALSE(PlayerPrefs::HasKey("rated"));
        PlayerPrefs::SetInt("rated", 2);
        // The write went to the scope's own store; the outer one still holds 1, as seen once the
        // scope ends.
        EXPECT_EQ(scope.store().GetInt("rated"), 2);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("rated"), 1);
    PlayerPrefs::SetStore(nullptr);
}

class DataFolderTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so the values are kept for TearDown(). They
    // are copied into strings because a later setenv() may invalidate the pointer from getenv().
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    void TearDown() override {
        // Unset first, so that the variable stays unset if it was not there before the test.
        unsetenv("XDG_DATA_HOME");
        for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    TempFolder folder;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DataFolderTest, UsesXdgDataHomeThenHomeAndCreatesTheFolder) {
    setenv("XDG_DATA_HOME", (folder.path() / "xdg").c_str(), 1);
    EXPECT_EQ(DataFolder::Default(), folder.path() / "xdg" / "peaks");
    EXPECT_TRUE(fs::is_directory(folder.path() / "xdg" / "peaks"));

    setenv("HOME", (folder.path() / "home").c_str(), 1);
    // An empty or relative XDG_DATA_HOME counts as not set, and the path falls back to
    // .local/share under HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(DataFolder::Default(), folder.path() / "home" / ".local" / "share" / "peaks");
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Default(), folder.path() / "home" / ".local" / "share" / "peaks");
    EXPECT_TRUE(fs::is_directory(folder.path() / "home" / ".local" / "share" / "peaks"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsLogged) {
    // A regular file stands where a parent folder is needed, so creating a folder below it fails
    // whatever rights the user has.
    std::ofstream(folder.path() / "file") << "x";
    LogCapture log;
    Log::SetConsole(false);
    EXPECT_FALSE(DataFolder::Ensure(folder.path() / "file" / "peaks"));
    Log::SetConsole(true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind(
                  "[DataFolder] cannot create '" + (folder.path() / "file" / "peaks").string(), 0),
              0u);
}

}  // namespace
