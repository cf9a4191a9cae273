/*
 * Reaches each count through Slot, which grows the array on demand, so even Get can lengthen it.
 */
#include "persistence/item_storage.h"

#include <cstddef>
#include <cstdint>

#include "core/saturating.h"

void ItemStorage::Init() {
    items.assign(ItemTypeCount, 0);
}

std::int32_t& ItemStorage::Slot(ItemType item) {
    const auto index = static_cast<std::size_t>(item);
    // With 3 slots, touching index 5 resizes to 6, the added ones zero.
    if (index >= items.size()) items.resize(index + 1, 0);
    return items[index];
}

std::int32_t ItemStorage::Get(ItemType item) {
    return Slot(item);
}

void ItemStorage::Set(ItemType item, std::int32_t value) {
    Slot(item) = value;
}

void ItemStorage::Add(ItemType item, std::int32_t amount) {
    std::int32_t& slot = Slot(item);
    slot = Saturating::Add(slot, amount);
}
