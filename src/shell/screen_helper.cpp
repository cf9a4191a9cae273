/*
 * Works out aspect ratios and the phone or tablet class from pixel size and dpi. Classify only
 * returns a result; Apply and UpdateAspectRatios write the shared values.
 */
#include "shell/screen_helper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/screen.h"

namespace {

struct Ratios {
    float portrait = 0, landscape = 0;
};

// Side order does not matter: 1080 by 1920 and its reverse both give 0.5625 and about 1.78. A side
// of zero or less leaves the ratio that would divide by it at 0.
Ratios AspectRatios(int widthPx, int heightPx) {
    const int shortSide = std::max(0, std::min(widthPx, heightPx));
    const int longSide = std::max(0, std::max(widthPx, heightPx));
    Ratios r;
    if (longSide > 0) r.portrait = static_cast<float>(shortSide) / static_cast<float>(longSide);
    if (shortSide > 0) r.landscape = static_cast<float>(longSide) / static_cast<float>(shortSide);
    return r;
}

}  // namespace

ScreenHelper::Classification ScreenHelper::Classify(int widthPx, int heightPx, float dpi) {
    Classification c;
    const Ratios r = AspectRatios(widthPx, heightPx);
    c.portraitAR = r.portrait;
    c.landscapeAR = r.landscape;
    c.largeAR = c.portraitAR >= arThreshhold;

    // hypot(w, h) / dpi equals the root of (w/dpi)² + (h/dpi)², and stays exact for whole
    // pixel triples, so a 6.5 inch screen measures 6.5 and not a hair above it.
    if (dpi > 0 && std::isfinite(dpi))
        c.diagonalInches = std::hypot(static_cast<double>(widthPx), static_cast<double>(heightPx)) / dpi;

    const int shortSide = std::min(widthPx, heightPx);
    const int longSide = std::max(widthPx, heightPx);
    // Whole-number division, so 1920 by 1080 gives 1 and may be a tablet, while 2400 by 1080 gives
    // 2 and is a phone at any size.
    const int integerRatio = shortSide > 0 ? longSide / shortSide : 0;
    c.deviceType =
        integerRatio <= 1 && c.diagonalInches > tabletDiagonalInches ? DeviceType::Tablet : DeviceType::Phone;
    return c;
}

// Leaves deviceType alone, so resizing a window cannot turn a phone into a tablet.
void ScreenHelper::UpdateAspectRatios(int widthPx, int heightPx) {
    const Ratios r = AspectRatios(widthPx, heightPx);
    portraitAR = r.portrait;
    landscapeAR = r.landscape;
    largeAR = portraitAR >= arThreshhold;
}

void ScreenHelper::Apply(int widthPx, int heightPx, float dpi) {
    const Classification c = Classify(widthPx, heightPx, dpi);
    portraitAR = c.portraitAR;
    landscapeAR = c.landscapeAR;
    largeAR = c.largeAR;
    deviceType = c.deviceType;
}

void ScreenHelper::Awake() {
    Apply(Engine::Screen::width(), Engine::Screen::height(), Engine::Screen::dpi());
}
