#include "platform/services/sqlite_preferences_store.h"

#include <sqlite3.h>

#include <limits>

#include "platform/services/log.h"

namespace Orvane::Services {
namespace {

constexpr std::string_view kTag = "Prefs";

// Resets a statement when the call that used it returns, so no read stays open on the log.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

bool BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // The text outlives the statement's use: every caller resets it before returning.
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& file) : file_(file) {
    if (!Open()) {
        Log::Error(kTag, "cannot open preferences '" + file_.string() + "': " + error_);
        Close();
    }
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    Close();
}

bool SqlitePreferencesStore::Open() {
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a second copy of the game, a test's child) may hold the write lock briefly.
    sqlite3_busy_timeout(db_, 2000);
    // In WAL mode NORMAL keeps every commit through a crash of the process; only a power cut can
    // lose the writes since the last checkpoint, which Save() forces.
    if (!UseWriteAheadLog() || !Exec("PRAGMA synchronous=NORMAL")) return false;
    // No declared type on value: SQLite keeps integers and text apart, as the store must.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
        return false;
    return Prepare("SELECT value FROM prefs WHERE key = ?1", stmts_.select) &&
           Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", stmts_.upsert) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", stmts_.remove) &&
           Prepare("DELETE FROM prefs", stmts_.removeAll);
}

void SqlitePreferencesStore::Close() {
    for (sqlite3_stmt* s : {stmts_.select, stmts_.upsert, stmts_.remove, stmts_.removeAll})
        sqlite3_finalize(s);
    stmts_ = {};
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePreferencesStore::UseWriteAheadLog() {
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare("PRAGMA journal_mode=WAL", stmt)) return false;
    const int rc = sqlite3_step(stmt);
    const auto* mode = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
    const bool wal = mode && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
    if (rc != SQLITE_ROW) error_ = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return false;
    // Some file systems cannot share the log's memory map; a rollback journal is as safe, only slower.
    if (!wal) Log::Warning(kTag, "preferences '" + file_.string() + "' use a rollback journal");
    return true;
}

bool SqlitePreferencesStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool SqlitePreferencesStore::Prepare(const char* sql, sqlite3_stmt*& out) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK) return true;
    error_ = sqlite3_errmsg(db_);
    return false;
}

bool SqlitePreferencesStore::Fail(std::string_view what, std::string_view key) {
    error_ = sqlite3_errmsg(db_);
    Log::Error(kTag, std::string(what) + " '" + std::string(key) + "' failed: " + error_);
    return false;
}

bool SqlitePreferencesStore::NotOpen(std::string_view what, std::string_view key) {
    Log::Error(kTag, std::string(what) + " '" + std::string(key) + "' failed: preferences '" +
                         file_.string() + "' are not open (" + error_ + ")");
    return false;
}

bool SqlitePreferencesStore::Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    if (sqlite3_step(stmt) != SQLITE_DONE) return Fail(what, key);
    error_.clear();
    return true;
}

bool SqlitePreferencesStore::Find(std::string_view key) {
    if (!BindKey(stmts_.select, key)) return Fail("reading", key);
    const int rc = sqlite3_step(stmts_.select);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("reading", key);
    return false;
}

std::optional<std::int32_t> SqlitePreferencesStore::ReadInt(std::string_view key) {
    if (!db_) return std::nullopt;
    ResetOnExit reset{stmts_.select};
    if (!Find(key) || sqlite3_column_type(stmts_.select, 0) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmts_.select, 0);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<std::string> SqlitePreferencesStore::ReadString(std::string_view key) {
    if (!db_) return std::nullopt;
    ResetOnExit reset{stmts_.select};
    if (!Find(key) || sqlite3_column_type(stmts_.select, 0) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmts_.select, 0));
    if (!text) return std::string();
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmts_.select, 0)));
}

bool SqlitePreferencesStore::WriteInt(std::string_view key, std::int32_t value) {
    if (!db_) return NotOpen("writing", key);
    ResetOnExit reset{stmts_.upsert};
    if (!BindKey(stmts_.upsert, key) || sqlite3_bind_int64(stmts_.upsert, 2, value) != SQLITE_OK)
        return Fail("writing", key);
    return Finish(stmts_.upsert, "writing", key);
}

bool SqlitePreferencesStore::WriteString(std::string_view key, std::string_view value) {
    if (!db_) return NotOpen("writing", key);
    ResetOnExit reset{stmts_.upsert};
    if (!BindKey(stmts_.upsert, key) || sqlite3_bind_text64(stmts_.upsert, 2, value.data(), value.size(),
                                                            SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        return Fail("writing", key);
    return Finish(stmts_.upsert, "writing", key);
}

bool SqlitePreferencesStore::Contains(std::string_view key) {
    if (!db_) return false;
    ResetOnExit reset{stmts_.select};
    return Find(key);
}

bool SqlitePreferencesStore::Remove(std::string_view key) {
    if (!db_) return NotOpen("deleting", key);
    ResetOnExit reset{stmts_.remove};
    if (!BindKey(stmts_.remove, key)) return Fail("deleting", key);
    return Finish(stmts_.remove, "deleting", key);
}

bool SqlitePreferencesStore::RemoveAll() {
    if (!db_) return NotOpen("deleting", "*");
    ResetOnExit reset{stmts_.removeAll};
    return Finish(stmts_.removeAll, "deleting", "*");
}

bool SqlitePreferencesStore::Save() {
    if (!db_) return NotOpen("saving", "*");
    int logFrames = 0, checkpointed = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed) !=
        SQLITE_OK)
        return Fail("saving", "*");
    return true;
}

}  // namespace Orvane::Services
