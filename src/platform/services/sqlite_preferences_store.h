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

    bool Save() override;

protected:
    std::optional<std::int32_t> ReadInt(std::string_view key) override;
    std::optional<std::string> ReadString(std::string_view key) override;
    bool WriteInt(std::string_view key, std::int32_t value) override;
    bool WriteString(std::string_view key, std::string_view value) override;
    bool Contains(std::string_view key) override;
    bool Remove(std::string_view key) override;
    bool RemoveAll() override;

private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
    };

    bool Open();
    void Close();
    bool UseWriteAheadLog();
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt*& out);
    // Runs a bound write statement to completion; false (and logged) when SQLite refuses it.
    bool Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    bool Fail(std::string_view what, std::string_view key);
    bool NotOpen(std::string_view what, std::string_view key);
    // Steps the select for `key`; true with the statement on its row when the key exists.
    bool Find(std::string_view key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    Statements stmts_;
    std::string error_;
};

}  // namespace Orvane::Services
