#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Orvane::Services {

// The key-value store the player's save lives in, as the game sees it: integers and strings under
// separate types. A key holds one value; writing it again (of either type) replaces it, and
// reading it as the other type gives the default. Writes report whether they were stored.
// Implementations need not be thread-safe: each thread of a game uses its own store.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    bool SetInt(std::string_view key, std::int32_t value) { return WriteInt(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    bool SetString(std::string_view key, std::string_view value) { return WriteString(key, value); }
    // The text under `key`; nothing when the key is missing or holds another type.
    std::optional<std::string> FindString(std::string_view key) { return ReadString(key); }
    bool HasKey(std::string_view key) { return Contains(key); }
    // Moves whatever `from` holds, of any type, to `to` (replacing what `to` held) in one step.
    // False when `from` is missing or the store refuses.
    bool MoveKey(std::string_view from, std::string_view to) { return Rename(from, to); }
    bool DeleteKey(std::string_view key) { return Remove(key); }
    bool DeleteAll() { return RemoveAll(); }
    // Makes everything written so far as durable as the store can (writes are already committed).
    virtual bool Save() { return true; }
    // Where the store moved its file when it found it damaged on opening and started afresh;
    // given once (empty afterwards, and for stores that cannot be damaged).
    virtual std::filesystem::path TakeDamagedCopy() { return {}; }
    // True when the last read could not reach the stored value (not when it found none): what
    // it gave is a default, and the stored value must not be replaced on the strength of it.
    virtual bool LastReadFailed() const { return false; }

protected:
    virtual std::optional<std::int32_t> ReadInt(std::string_view key) = 0;
    virtual std::optional<std::string> ReadString(std::string_view key) = 0;
    virtual bool WriteInt(std::string_view key, std::int32_t value) = 0;
    virtual bool WriteString(std::string_view key, std::string_view value) = 0;
    virtual bool Contains(std::string_view key) = 0;
    virtual bool Remove(std::string_view key) = 0;
    virtual bool RemoveAll() = 0;
    virtual bool Rename(std::string_view from, std::string_view to) = 0;
};

// A store that lives in memory only: tests, and the fallback when no store is installed.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    std::size_t size() const { return values_.size(); }

protected:
    std::optional<std::int32_t> ReadInt(std::string_view key) override;
    std::optional<std::string> ReadString(std::string_view key) override;
    bool WriteInt(std::string_view key, std::int32_t value) override;
    bool WriteString(std::string_view key, std::string_view value) override;
    bool Contains(std::string_view key) override { return values_.find(key) != values_.end(); }
    bool Remove(std::string_view key) override;
    bool RemoveAll() override;
    bool Rename(std::string_view from, std::string_view to) override;

private:
    std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};

}  // namespace Orvane::Services
