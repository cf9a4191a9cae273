#pragma once
#include <cstdint>
#include <vector>

#include "core/item_type.h"

// Coin and booster counts, one slot per ItemType (slot 0 is the coin count). A record written
// before a kind existed holds fewer slots; touching a missing slot first grows the array, the old
// counts kept and the new slots 0, so the next save writes the longer array.
struct ItemStorage {
    std::vector<std::int32_t> items;

    void Init();
    std::int32_t Get(ItemType item);
    void Set(ItemType item, std::int32_t value);
    // No check for negative results: callers test what they can afford first.
    void Add(ItemType item, std::int32_t amount);

    bool operator==(const ItemStorage&) const = default;

private:
    std::int32_t& Slot(ItemType item);
};
