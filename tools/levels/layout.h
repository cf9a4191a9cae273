#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/card_data.h"
#include "platform/services/json_record_error.h"
#include "tools/levels/card_geometry.h"

// The JSON text of a designer file. A file the generator cannot use throws
// Orvane::Services::JsonRecordError naming the file and the member:
// "layouts/twin_peaks.json: shapes[1].rows: expected a whole number from 1 to 10".
nlohmann::ordered_json ReadJsonFile(const std::string& path);

// One card a layout's shapes place, before card ids exist.
struct LayoutCard {
    CardFootprint footprint;
    int layer = 0;  // depth: a higher layer lies over a lower one
    std::optional<CardStats> fixedValue;
    CardLockStatus lockStatus = CardLockStatus::Unlocked;
    KeyLockColor keyLockColor = KeyLockColor::NoColor;
    std::string origin;  // "shapes[2] row 1 card 3", for messages
};

struct Layout {
    std::string name;
    std::string note;
    float minOverlap = 0.15f;  // overlap depth from which one card covers another
    std::vector<LayoutCard> cards;
};

// Reads a layout description: a list of shapes, each expanded into cards.
//
//   {"note": "...", "minOverlap": 0.15, "shapes": [
//     {"shape": "peaks", "count": 3, "rows": 4, "x": 0, "y": 2},
//     {"shape": "row", "count": 5, "y": -3, "layer": 4, "fan": 20, "arc": 0.4}]}
//
// Shapes: "row" (count), "peak" (rows: 1, 2, 3... cards from the top down), "peaks" (count peaks
// of rows rows sharing their bottom row), "diamond" (width: rows grow to width cards and shrink
// again), "wall" (rows x cols, "brick": every second row one card shorter and set between),
// "pyramid" (base cards, then layers of one card fewer set between and lifted by "lift").
// Every shape takes "x", "y" (its anchor: a row's centre, a peak's apex, a pyramid's base),
// "dx", "dy" (card spacing, default 1.75 and 1.1), "layer" (depth of its first row; each further
// row lies one layer higher), "tilt" (degrees, every card), "rotate" (degrees: the whole shape
// turns about its anchor), "skip" ([[row, card], ...]: places left empty), and marks by place:
// "fixed": [{"at": [row, card], "suit": "Hearts", "number": 7}], "keys" and "locks":
// [{"at": [row, card], "color": "Red"}]. Rows count from the shape's first row, cards from the
// left (for a pyramid, row 0 is the base). Cards are listed shape by shape, row by row.
Layout ParseLayout(const nlohmann::ordered_json& j, const std::string& file);
Layout LoadLayout(const std::string& path);

// "Hearts" / "Red" as the level records' enumerations; none for an unknown name.
std::optional<Suit> SuitFromName(const std::string& name);
std::optional<KeyLockColor> ColorFromName(const std::string& name);
