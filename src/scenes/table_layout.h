#pragma once
#include "platform/engine/math.h"

// Where the board, the stock row and the booster buttons stand on a screen, in screen pixels
// (origin bottom-left), and how large the cards may be so that nothing covers anything.
// Portrait: the top bar, the board, the stock row, the booster row from top to bottom.
// Landscape: the board on the left, using the whole height; a column at the right with the top
// bar's pills and score bar, the stock row and the booster row under it.
namespace TableLayout {

struct Screen {
    float width = 0, height = 0;  // pixels
    float hudScale = 1;           // pixels per unit of the top bar's canvas
    float barScale = 1;           // pixels per unit of the booster bar's canvas
    bool landscape = false;
};

// World sizes of what lies on the table.
struct Table {
    Engine::Vector2 board;            // the level's layout, cards included
    float rowLeft = 0, rowRight = 0;  // the stock row's extent from the stock holder, cards included
};

struct Plan {
    Engine::Vector2 boardCentre;            // of the layout
    Engine::Vector2 rowCentre;              // of the row's extent
    Engine::Vector2 barCentre;              // of the booster row
    float columnLeft = 0, columnRight = 0;  // landscape: the side column, which also takes the top bar
};

// Designer values, in the canvases' units (the top bar's and the booster bar's).
inline constexpr float TopBarHeight = 70;                      // covered by the top bar's pills
inline constexpr float Margin = 14;                            // around the board and the side column
inline constexpr float PillsTop = 16, PillHeight = 42;         // the level and coin pills under the top edge
inline constexpr float ColumnBarGap = 8, ScoreBarHeight = 30;  // landscape: the score bar under the pills
inline constexpr float ColumnHudWidth = 104 + 118 + 8;         // landscape: the two pills side by side
inline constexpr float AboveRow = 44;                          // over the stock's top card: its counter badge
inline constexpr float ArrowsAboveSwap = 1.75f;  // world units from the swap card's centre to the arrows
inline constexpr float ArrowsHalfHeight = 11;
inline constexpr float BarWidth = 380;            // the booster row with its spacing
inline constexpr float BarBelowCentre = 92;       // the price tags under the buttons
inline constexpr float BarAboveCentre = 80;       // the count badges over them
inline constexpr float SafeBottom = 40;           // room for a phone's gesture bar
inline constexpr float PortraitRowShare = 0.21f;  // the stock row's height on a portrait screen
inline constexpr float Fill = 0.94f;              // share of its band the board may take
inline constexpr float LandscapeFill = 0.97f;     // of the whole height, in landscape
inline constexpr float MaxCardShare = 0.24f;      // card height over the short side at most

// The largest pixels per world unit at which the table fits the screen; `cap` bounds it.
float PixelsPerUnit(const Screen& screen, const Table& table, float cap);
// The places at `pixelsPerUnit`.
Plan Place(const Screen& screen, const Table& table, float pixelsPerUnit);

}  // namespace TableLayout
