/*
 * Supplies the reads with defaults for every store, and a store backed by a map. ReadInt and
 * ReadString give nullopt both for a missing key and for a value of the other type, which GetInt
 * and GetString turn into the caller's default.
 */
#include "platform/services/preferences_store.h"

namespace Orvane::Services {

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    return ReadInt(key).value_or(defaultValue);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = ReadString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::optional<std::int32_t> MemoryPreferencesStore::ReadInt(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // get_if gives null for the other type instead of throwing: after SetString("a", "5"),
    // GetInt("a", 7) returns 7.
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> MemoryPreferencesStore::ReadString(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

bool MemoryPreferencesStore::WriteInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryPreferencesStore::WriteString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

// Removing a missing key also counts as success.
bool MemoryPreferencesStore::Remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPreferencesStore::Rename(std::string_view from, std::string_view to) {
    auto it = values_.find(from);
    if (it == values_.end()) return false;
    // Tested after the lookup, so moving a missing key onto itself still returns false.
    if (from == to) return true;
    // Moved out first, because the erase destroys the element that the iterator points to.
    auto value = std::move(it->second);
    values_.erase(it);
    values_.insert_or_assign(std::string(to), std::move(value));
    return true;
}

bool MemoryPreferencesStore::RemoveAll() {
    values_.clear();
    return true;
}

}  // namespace Orvane::Services
