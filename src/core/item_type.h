#pragma once
#include <cstdint>
#include <string_view>

// The kinds of things the player owns; stored in records as the integer value. The name of a
// booster kind is also the preferences key of its introduction ("Undo", "Joker", ...).
enum class ItemType : std::int32_t { Coins = 0, Undo = 1, Joker = 2, Bomb = 3, Unfreeze = 4, AddCards = 5 };

inline constexpr int ItemTypeCount = 6;

constexpr std::string_view ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Coins:
            return "Coins";
        case ItemType::Undo:
            return "Undo";
        case ItemType::Joker:
            return "Joker";
        case ItemType::Bomb:
            return "Bomb";
        case ItemType::Unfreeze:
            return "Unfreeze";
        case ItemType::AddCards:
            return "AddCards";
    }
    return "";
}
