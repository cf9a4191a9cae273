/*
 * Keeps preferences as key/value rows in a SQLite file, through one connection and statements that
 * Open prepares for reuse. Construction opens and checks the file, and a damaged one is set aside
 * before a second attempt; if no attempt succeeds, db_ stays null and later operations give up
 * early. Each write first runs EnsureInPlace, which may replace the connection, then binds its
 * statement, steps it through Finish and resets it on return. Reads go straight to Find, which
 * records in readFailed_ whether SQLite could answer. error_ carries the reason from the step that
 * failed to the log lines.
 */
#include "platform/services/sqlite_preferences_store.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/services/log.h"

namespace Orvane::Services {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTag = "Prefs";

// Resets a statement when the call that used it returns, so no read stays open on the log.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        // A reset alone keeps the bindings, which point into the caller's strings and would dangle
        // after the call.
        sqlite3_clear_bindings(stmt);
    }
};

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. The length is passed
// along, so the key needs no terminator. Parameter indexes start at 1.
bool BindKey(sqlite3_stmt* stmt, std::string_view key, int index = 1) {
    // The text outlives the statement's use: every caller resets it before returning.
    return sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

// The answers that mean the bytes of the file are not a database SQLite can read.
bool IsDamage(int rc) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Appends with += because / would add a path separator: "prefs" and "-wal" give "prefs-wal", not a
// child of "prefs".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

// SQLite finds its log and shared-memory index by these suffixes on the database's name, so they
// have to move or go together with the file.
constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

struct ValueFree {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using OwnedValue = std::unique_ptr<sqlite3_value, ValueFree>;

}  // namespace

// Only damage leads to a fresh start. Other failures, such as a denied permission or a lock held
// too long, leave the file where it is and the store closed, with error_ saying why.
SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& file) : file_(file) {
    if (Open()) return;
    if (damaged_ && StartAfresh()) return;
    Log::Error(kTag, "cannot open preferences '" + file_.string() + "': " + error_);
    Close(false);
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    Close();
}

// On failure db_ may still hold a handle and some statements may be prepared, so the caller has to
// call Close before trying again or giving up.
bool SqlitePreferencesStore::Open() {
    damaged_ = false;
    wal_ = false;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the handle has the
        // fuller message; without one, only the code can be translated.
        error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        damaged_ = IsDamage(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a second copy of the game, a test's child) may hold the write lock briefly.
    sqlite3_busy_timeout(db_, 2000);
    // Read everything once before writing anything: the file is small, and a damaged one must be
    // found before a write makes it worse or a read silently gives defaults.
    if (!CheckReadable()) return false;
    // In WAL mode NORMAL keeps every commit through a crash of the process; only a power cut can
    // lose the writes since the last checkpoint, which Save() forces.
    if (!UseWriteAheadLog() || !Exec("PRAGMA synchronous=NORMAL")) return false;
    // No declared type on value: SQLite keeps integers and text apart, as the store must.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
        return false;
    // The chain stops at the first failure and leaves the remaining pointers null, which Close can
    // finalize harmlessly.
    return Prepare("SELECT value FROM prefs WHERE key = ?1", stmts_.select) &&
           Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", stmts_.upsert) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", stmts_.remove) &&
           Prepare("DELETE FROM prefs", stmts_.removeAll) &&
           Prepare("UPDATE OR REPLACE prefs SET key = ?2 WHERE key = ?1", stmts_.rename);
}

// Statements are finalized first, because sqlite3_close refuses a connection that still has any.
// Clearing the pointers makes a second Close harmless.
void SqlitePreferencesStore::Close(bool checkpoint) {
    for (sqlite3_stmt* s : {stmts_.select, stmts_.upsert, stmts_.remove, stmts_.removeAll, stmts_.rename})
        sqlite3_finalize(s);
    stmts_ = {};
    // By default, closing the last connection copies the log into the file and deletes the log.
    // This switch prevents that, so a damaged pair stays as it was found.
    if (db_ && !checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Only ever raises damaged_; Open lowers it at the start of each attempt. The constant false lets
// callers return the result directly.
bool SqlitePreferencesStore::Refused(int rc) {
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (IsDamage(rc)) damaged_ = true;
    return false;
}

// quick_check gives a single "ok" row for a sound file and otherwise a row per problem. Problems
// arrive as ordinary rows with no error code, so damaged_ is set here by hand; a failing step goes
// through Refused instead.
bool SqlitePreferencesStore::CheckReadable() {
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare("PRAGMA quick_check", stmt)) return false;
    std::string problems;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string_view text = row ? row : "";
        if (text == "ok") continue;
        if (!problems.empty()) problems += "; ";
        problems += text;
    }
    // Refused reads the connection's latest message, so it runs before the finalize.
    if (rc != SQLITE_DONE) Refused(rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    if (problems.empty()) return true;
    error_ = problems;
    damaged_ = true;
    return false;
}

bool SqlitePreferencesStore::UseWriteAheadLog() {
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare("PRAGMA journal_mode=WAL", stmt)) return false;
    const int rc = sqlite3_step(stmt);
    const auto* mode = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
    const bool wal = mode && std::string_view(reinterpret_cast<const char*>(mode)) == "wal";
    wal_ = wal;
    if (rc != SQLITE_ROW) Refused(rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return false;
    // Some file systems cannot share the log's memory map; a rollback journal is as safe, only slower.
    if (!wal) Log::Warning(kTag, "preferences '" + file_.string() + "' use a rollback journal");
    return true;
}

bool SqlitePreferencesStore::StartAfresh() {
    // SetAside and Open may overwrite error_, so the original reason is copied for the log line.
    const std::string why = error_;
    Close(false);
    if (!SetAside() || !Open()) return false;
    Log::Error(kTag, "preferences '" + file_.string() + "' are damaged (" + why + "); moved them to '" +
                         damagedCopy_.string() + "' and started afresh");
    return true;
}

bool SqlitePreferencesStore::SetAside() {
    // A name also counts as taken when only a companion is left: with "prefs.damaged-1-wal" on
    // disk, the copy becomes "prefs.damaged-2" and is not paired with a stranger's log.
    auto taken = [](const fs::path& base) {
        std::error_code ec;
        if (fs::exists(base, ec) || ec) return true;
        for (std::string_view companion : kCompanions)
            if (fs::exists(WithSuffix(base, companion), ec) || ec) return true;
        return false;
    };
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file_, ".damaged-" + std::to_string(n));
        if (!taken(aside)) break;
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        error_ = "cannot move it to '" + aside.string() + "': " + ec.message();
        return false;
    }
    damagedCopy_ = aside;
    damagedCopyTaken_ = false;
    // A log left beside the fresh file would be replayed into it: it goes with the damaged copy.
    for (std::string_view companion : kCompanions) {
        const fs::path from = WithSuffix(file_, companion);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) {
            error_ = "cannot move '" + from.string() + "' aside: " + ec.message();
            return false;
        }
    }
    return true;
}

// Hands out the path once; later calls give an empty path, as does a store that moved nothing.
// damagedCopy() keeps answering.
std::filesystem::path SqlitePreferencesStore::TakeDamagedCopy() {
    if (damagedCopyTaken_) return {};
    damagedCopyTaken_ = true;
    return damagedCopy_;
}

// Returns true when the file is in place or has been restored. A restore closes and reopens the
// database, so callers must not hold a statement pointer across this call.
bool SqlitePreferencesStore::EnsureInPlace(std::string_view what, std::string_view key) {
    int moved = 0;
    std::error_code ec;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        // The log test applies only with wal_ set, since a rollback journal normally has no "-wal"
        // file. If the lookup itself fails, ec is set and the file is taken to be in place.
        if (Recreate()) return true;
    } else if (wal_ && !fs::exists(WithSuffix(file_, "-wal"), ec) && !ec) {
        if (RestartLog()) return true;
    } else {
        return true;
    }
    Log::Error(kTag, std::string(what) + " '" + std::string(key) + "' failed: preferences '" +
                         file_.string() + "' were removed and cannot be made again (" + error_ + ")");
    return false;
}

// The commits in a deleted log would be gone at the next kill: closing copies them into the
// file, and opening again starts a log that is on disk.
bool SqlitePreferencesStore::RestartLog() {
    Close();
    if (!Open()) {
        Close(false);
        return false;
    }
    Log::Warning(kTag,
                 "the log of preferences '" + file_.string() + "' was removed while open; started a new one");
    return true;
}

// SQLite would go on writing to the unlinked file, and everything would be gone at exit: the
// values still open are copied into a new file at the same path.
bool SqlitePreferencesStore::Recreate() {
    // The duplicates are independent of the statement and the connection, so they survive the
    // Close below. They also keep each value's type, so integers return as integers and text as
    // text.
    std::vector<std::pair<OwnedValue, OwnedValue>> rows;
    sqlite3_stmt* all = nullptr;
    if (Prepare("SELECT key, value FROM prefs", all)) {
        while (sqlite3_step(all) == SQLITE_ROW)
            rows.emplace_back(OwnedValue(sqlite3_value_dup(sqlite3_column_value(all, 0))),
                              OwnedValue(sqlite3_value_dup(sqlite3_column_value(all, 1))));
    }
    sqlite3_finalize(all);
    // Closing first ends the old log (by name, while no new file uses that name).
    Close();
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // Companions are removed only while the path is empty. If another file has been put there,
    // they may belong to it, and the rows are then merged into that file.
    if (!fs::exists(file_, ec))
        for (std::string_view companion : kCompanions) fs::remove(WithSuffix(file_, companion), ec);
    if (!Open()) {
        Close(false);
        return false;
    }
    // One transaction covers the whole copy, so the new file receives all the rows or none of
    // them.
    if (!Exec("BEGIN")) return false;
    for (const auto& [key, value] : rows) {
        ResetOnExit reset{stmts_.upsert};
        // A duplicate is null when memory ran out; that counts as a failure, so the value is not
        // dropped silently.
        if (key && value && sqlite3_bind_value(stmts_.upsert, 1, key.get()) == SQLITE_OK &&
            sqlite3_bind_value(stmts_.upsert, 2, value.get()) == SQLITE_OK &&
            sqlite3_step(stmts_.upsert) == SQLITE_DONE)
            continue;
        // Taken before the rollback, which would replace the connection's message.
        error_ = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (!Exec("COMMIT")) return false;
    Log::Warning(kTag, "preferences '" + file_.string() + "' were removed while open; wrote their " +
                           std::to_string(rows.size()) + " values again");
    return true;
}

bool SqlitePreferencesStore::Exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    Refused(rc);
    // The message from sqlite3_exec replaces the one Refused noted. SQLite allocated it, so
    // sqlite3_free must release it.
    if (message) error_ = message;
    sqlite3_free(message);
    return false;
}

bool SqlitePreferencesStore::Prepare(const char* sql, sqlite3_stmt*& out) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
    return rc == SQLITE_OK || Refused(rc);
}

// Must follow the refused call directly, since it reads the connection's latest message.
bool SqlitePreferencesStore::Fail(std::string_view what, std::string_view key) {
    error_ = sqlite3_errmsg(db_);
    Log::Error(kTag, std::string(what) + " '" + std::string(key) + "' failed: " + error_);
    return false;
}

// Leaves error_ alone, so each refused call repeats why the store was closed.
bool SqlitePreferencesStore::NotOpen(std::string_view what, std::string_view key) {
    Log::Error(kTag, std::string(what) + " '" + std::string(key) + "' failed: preferences '" +
                         file_.string() + "' are not open (" + error_ + ")");
    return false;
}

// Suits only statements that return no rows, as SQLITE_ROW would count as a failure. Success
// clears error_.
bool SqlitePreferencesStore::Finish(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    if (sqlite3_step(stmt) != SQLITE_DONE) return Fail(what, key);
    error_.clear();
    return true;
}

bool SqlitePreferencesStore::Find(std::string_view key) {
    // Assumes failure until SQLite answers. A missing key is an answer too: SQLITE_DONE clears the
    // flag and returns false, so callers can tell "absent" from "could not read".
    readFailed_ = true;
    if (!BindKey(stmts_.select, key)) return Fail("reading", key);
    const int rc = sqlite3_step(stmts_.select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail("reading", key);
    readFailed_ = false;
    return rc == SQLITE_ROW;
}

std::optional<std::int32_t> SqlitePreferencesStore::ReadInt(std::string_view key) {
    if (!db_) return std::nullopt;
    ResetOnExit reset{stmts_.select};
    // A value stored as text gives nothing here and is not converted; LastReadFailed stays false,
    // because the read itself worked.
    if (!Find(key) || sqlite3_column_type(stmts_.select, 0) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmts_.select, 0);
    // SQLite integers have 64 bits. A stored 2147483648 gives nothing, where a plain cast would
    // wrap to -2147483648.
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
    // The byte count is asked for after the text, so it describes the UTF-8 form, and it keeps any
    // embedded zero bytes.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmts_.select, 0)));
}

bool SqlitePreferencesStore::WriteInt(std::string_view key, std::int32_t value) {
    if (!db_) return NotOpen("writing", key);
    if (!EnsureInPlace("writing", key)) return false;
    // Picked up only after EnsureInPlace, which may have finalized the old statement and prepared
    // a new one.
    ResetOnExit reset{stmts_.upsert};
    if (!BindKey(stmts_.upsert, key) || sqlite3_bind_int64(stmts_.upsert, 2, value) != SQLITE_OK)
        return Fail("writing", key);
    return Finish(stmts_.upsert, "writing", key);
}

bool SqlitePreferencesStore::WriteString(std::string_view key, std::string_view value) {
    if (!db_) return NotOpen("writing", key);
    if (!EnsureInPlace("writing", key)) return false;
    ResetOnExit reset{stmts_.upsert};
    // The value is not copied either, so it must stay alive until Finish has stepped the
    // statement.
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

// Deleting a key that is not there still succeeds: the statement completes without touching a row.
bool SqlitePreferencesStore::Remove(std::string_view key) {
    if (!db_) return NotOpen("deleting", key);
    if (!EnsureInPlace("deleting", key)) return false;
    ResetOnExit reset{stmts_.remove};
    if (!BindKey(stmts_.remove, key)) return Fail("deleting", key);
    return Finish(stmts_.remove, "deleting", key);
}

bool SqlitePreferencesStore::RemoveAll() {
    if (!db_) return NotOpen("deleting", "*");
    if (!EnsureInPlace("deleting", "*")) return false;
    ResetOnExit reset{stmts_.removeAll};
    return Finish(stmts_.removeAll, "deleting", "*");
}

bool SqlitePreferencesStore::Rename(std::string_view from, std::string_view to) {
    if (!db_) return NotOpen("moving", from);
    if (!EnsureInPlace("moving", from)) return false;
    ResetOnExit reset{stmts_.rename};
    if (!BindKey(stmts_.rename, from, 1) || !BindKey(stmts_.rename, to, 2)) return Fail("moving", from);
    // A missing source key changes no row and gives false. An existing target is replaced, and
    // SQLite leaves that removed row out of the count, so a successful move counts exactly 1.
    return Finish(stmts_.rename, "moving", from) && sqlite3_changes(db_) == 1;
}

bool SqlitePreferencesStore::Save() {
    if (!db_) return NotOpen("saving", "*");
    if (!EnsureInPlace("saving", "*")) return false;
    int logFrames = 0, checkpointed = 0;
    // A passive checkpoint does not wait for other connections. Without a log there is nothing to
    // copy and the call still succeeds.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed) !=
        SQLITE_OK)
        return Fail("saving", "*");
    return true;
}

}  // namespace Orvane::Services
