#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/card_geometry.h"

// Whether a board reads well in portrait, by the viewport's own fit (ViewportHandler::ComputeFit):
// on a phone the view is cameraUnitsSize high and aspect times that wide. The board sits at the
// view's centre; the top of the view holds the score bar and the bottom the stock and the slot.
namespace BoardFit {

struct Screen {
    const char* name;
    float aspect;         // width over height, portrait
    float portraitScale;  // the viewport's scale on that device
};
// The narrowest phones the game is made for, a common phone, and a tablet.
inline constexpr Screen Screens[] = {
    {"phone 9:19.5", 9.f / 19.5f, 2.f}, {"phone 9:16", 9.f / 16.f, 2.f}, {"tablet 3:4", 3.f / 4.f, 2.2f}};

inline constexpr float TopReserve = 0.12f;     // share of the view's height above the board
inline constexpr float BottomReserve = 0.18f;  // share below it: the stock, its counter and the slot
inline constexpr float SideMargin = 0.3f;      // world units kept free at each side
// The level default: the stock, the slot and the booster bar are laid out for it (much closer in,
// the booster bar lies over the stock). Beyond the largest units size a card would be narrower
// than about a twelfth of a narrow phone's width.
inline constexpr float MinUnitsSize = 32;
inline constexpr float MaxUnitsSize = 40;
inline constexpr float UnitsStep = 0.5f;

// Where the middle of the free band lies relative to the view's centre, on a phone.
float BandCentre(float unitsSize);
// Why a board with these bounds (relative to the view's centre) does not fit at this units size,
// one text per screen it misses; empty when it fits all of them.
std::vector<std::string> Misfits(const BoardBounds& bounds, float unitsSize);
// The smallest units size from MinUnitsSize to MaxUnitsSize (in UnitsStep steps) at which a board
// of this size fits every screen once centred in the band; none when even the largest fails.
std::optional<float> SmallestUnitsSize(float width, float height);

}  // namespace BoardFit
