#pragma once
#include <filesystem>
#include <string>

#include "platform/services/preferences_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Orvane::Services {

// The preferences store on disk: one SQLite file in the player's data folder. Every write is its
// own committed transaction in a write-ahead log, so a process killed right after a write still
// finds the value on the next start; Save() checkpoints the log so the values also survive a power
// cut. A file that cannot be opened or written is reported (ok(), error(), an error log line and a
// false result from the write) and never crashes the game; reads then give their defaults.
//
// A file SQLite cannot read (not a database, damaged pages) is moved aside with its log and
// index as "<file>.damaged-<n>" (the first n free) and the store starts afresh, so the player's
// next starts do not silently begin from nothing while the damaged copy stays for recovery.
// A file deleted or moved away while open is written again from the values still open, and a
// log deleted under it is checkpointed into the file before the next write.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    explicit SqlitePreferencesStore(const std::filesystem::path& file);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    // Why the store could not be opened, or why the last operation failed ("" when it did not).
    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved on opening (empty when it was not).
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }

    bool Save() override;
    std::filesystem::path TakeDamagedCopy() override;
    bool LastReadFailed() const override { return readFailed_; }

protected:
    std::optional<std::int32_t> ReadInt(std::string_view key) override;
    std::optional<std::string> ReadString(std::string_view key) override;
    bool WriteInt(std::string_view key, std::int32_t value) override;
    bool WriteString(std::string_view key, std::string_view value) override;
    bool Contains(std::string_view key) override;
    bool Remove(std::string_view key) override;
    bool RemoveAll() override;
    bool Rename(std::string_view from, std::string_view to) override;

private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
        sqlite3_stmt* rename = nullptr;
    };

    bool Open();
    // `checkpoint` false leaves the log as it is (a damaged file is kept untouched).
    void Close(bool checkpoint = true);
    // Notes why SQLite refused (and whether the file is damaged); always false.
    bool Refused(int rc);
    bool CheckReadable();
    bool UseWriteAheadLog();
    // The file was found damaged on opening: moves it aside and opens a fresh one.
    bool StartAfresh();
    bool SetAside();
    // Before a write: when the file is no longer at its path, writes the open values to a new one;
    // when only its log was deleted, puts what the log holds into the file and starts a new log.
    bool EnsureInPlace(std::string_view what, std::string_view key);
    bool Recreate();
    bool RestartLog();
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt*& out);
    // Runs a bound write statement to completion; false (and logged) when SQLite refuses it.
    bool Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    bool Fail(std::string_view what, std::string_view key);
    bool NotOpen(std::string_view what, std::string_view key);
    // Steps the select for `key`; true with the statement on its row when the key exists.
    bool Find(std::string_view key);

    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    bool damagedCopyTaken_ = false;
    sqlite3* db_ = nullptr;
    Statements stmts_;
    std::string error_;
    bool damaged_ = false;  // the last refusal said the file is not a readable database
    bool readFailed_ = false;
    bool wal_ = false;  // the file keeps a write-ahead log beside it while open
};

}  // namespace Orvane::Services
