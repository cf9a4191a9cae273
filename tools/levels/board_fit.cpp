/*
 * Tests whether a board of given bounds fits the portrait view on each listed screen, and finds
 * the smallest view size at which it does. Both paths go through the viewport's own fit, so
 * results follow its arithmetic. The search centres the board anew at each size, because the free
 * band's middle moves with the view's height.
 */
#include "tools/levels/board_fit.h"

#include <cstdio>

#include "shell/viewport_handler.h"

namespace BoardFit {
namespace {

using Orientation = ViewportHandler::OrientationEnum;

std::optional<ViewportHandler::Fit> FitOn(const Screen& screen, float unitsSize) {
    return ViewportHandler::ComputeFit(Orientation::Portrait, unitsSize, screen.aspect, screen.portraitScale,
                                       screen.portraitScale, Engine::Vector3{});
}

std::string Text(const char* format, auto... values) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

float BandCentre(float unitsSize) {
    const auto fit = FitOn(Screens[0], unitsSize);
    // The bottom reserve is the larger, so the middle lies above zero: a view 32 high leaves
    // -10.24 to 12.16 free, centred on 0.96.
    return fit ? fit->height * (BottomReserve - TopReserve) / 2 : 0;
}

std::vector<std::string> Misfits(const BoardBounds& b, float unitsSize) {
    std::vector<std::string> misses;
    for (const Screen& screen : Screens) {
        const auto fit = FitOn(screen, unitsSize);
        if (!fit) continue;
        const float halfWidth = fit->width / 2 - SideMargin;
        const float top = fit->height / 2 - fit->height * TopReserve;
        const float bottom = -fit->height / 2 + fit->height * BottomReserve;
        if (b.left < -halfWidth || b.right > halfWidth)
            misses.push_back(Text("%s: %.2f units wide, %.2f fit", screen.name, b.Width(), 2 * halfWidth));
        if (b.top > top || b.bottom < bottom)
            misses.push_back(Text("%s: spans %.2f to %.2f, the free band is %.2f to %.2f", screen.name,
                                  b.bottom, b.top, bottom, top));
    }
    return misses;
}

std::optional<float> SmallestUnitsSize(float width, float height) {
    // Sizes go upward, so the first that fits is the smallest. The slack keeps MaxUnitsSize itself
    // in the loop despite float rounding.
    for (float u = MinUnitsSize; u <= MaxUnitsSize + 1e-3f; u += UnitsStep) {
        const float centre = BandCentre(u);
        BoardBounds b;
        b.empty = false;
        b.left = -width / 2;
        b.right = width / 2;
        b.bottom = centre - height / 2;
        b.top = centre + height / 2;
        if (Misfits(b, u).empty()) return u;
    }
    return std::nullopt;
}

}  // namespace BoardFit
