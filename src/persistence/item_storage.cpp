#include "persistence/item_storage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

void ItemStorage::Init() { items.assign(ItemTypeCount, 0); }

std::int32_t& ItemStorage::Slot(ItemType item) {
    const auto index = static_cast<std::size_t>(item);
    if (index >= items.size()) items.resize(index + 1, 0);
    return items[index];
}

std::int32_t ItemStorage::Get(ItemType item) { return Slot(item); }

void ItemStorage::Set(ItemType item, std::int32_t value) { Slot(item) = value; }

void ItemStorage::Add(ItemType item, std::int32_t amount) {
    // Saturate instead of wrapping: a count that overflowed would turn into a debt.
    std::int32_t& slot = Slot(item);
    const std::int64_t sum = std::int64_t{slot} + amount;
    slot = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}
