/*
 * Models the display of the current world: its size, insets and orientation. Size and insets are
 * stored as held in portrait and converted to the current orientation when read, so a turn only
 * has to change the display field. The setters that affect orientation store their value and then
 * call Follow, which picks the new orientation and raises the events.
 */
#include "platform/engine/screen.h"

#include <array>

#include "platform/engine/world.h"

namespace Engine {
namespace {

// Insets in the order left, bottom, right, top.
using Insets = std::array<float, 4>;

// Counter-clockwise quarter turns from portrait; AutoRotation falls to the default and counts as
// none.
int QuarterTurns(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::LandscapeLeft:
            return 1;
        case ScreenOrientation::PortraitUpsideDown:
            return 2;
        case ScreenOrientation::LandscapeRight:
            return 3;
        default:
            return 0;
    }
}

// Turning the display a quarter counter-clockwise moves the top inset to the left edge.
Insets Turn(Insets in, int quarters) {
    // The double modulo turns negative counts into 0 to 3, so -1 becomes three turns, which undoes
    // one. One turn makes {0, 34, 0, 80} into {80, 0, 34, 0}.
    for (int i = 0; i < ((quarters % 4) + 4) % 4; ++i) in = {in[3], in[0], in[1], in[2]};
    return in;
}

// A System so that the state belongs to a world; it has no work to do per frame.
struct ScreenState : System {
    Phase phase() const override { return Phase::Late; }
    void Tick(float, float) override {}

    int naturalWidth = 1080, naturalHeight = 1920;  // as held in portrait
    float dpi = 401;
    Insets portraitInsets{};
    ScreenOrientation display = ScreenOrientation::Portrait;
    ScreenOrientation device = ScreenOrientation::Portrait;
    ScreenOrientation requested = ScreenOrientation::AutoRotation;
    std::array<bool, 4> autorotate{true, true, true, true};
    std::optional<bool> deviceAutoRotation = true;
    Event<int, int> resolutionChanged;
    Event<ScreenOrientation> orientationChanged;

    int width() const { return IsLandscape(display) ? naturalHeight : naturalWidth; }
    int height() const { return IsLandscape(display) ? naturalWidth : naturalHeight; }

    // Moves the display to where the request and the device allow.
    void Follow() {
        ScreenOrientation target = display;
        if (requested != ScreenOrientation::AutoRotation)
            target = requested;
        else if (autorotate[static_cast<int>(device)])
            target = device;
        if (target == display) return;
        // Measured before display changes, as width() and height() depend on it. Portrait to
        // upside down keeps the size and raises only orientationChanged.
        const int w = width(), h = height();
        display = target;
        orientationChanged.Raise(display);
        if (w != width() || h != height()) resolutionChanged.Raise(width(), height());
    }
};

ScreenState& State() {
    return World::Current().GetSystem<ScreenState>();
}

}  // namespace

int Screen::width() {
    return State().width();
}
int Screen::height() {
    return State().height();
}
float Screen::dpi() {
    return State().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    // With portrait insets {0, 34, 0, 80} and a 1920 by 1080 LandscapeLeft display, the area is x
    // 80, y 0, width 1806, height 1080.
    const Insets in = Turn(s.portraitInsets, QuarterTurns(s.display));
    const float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    return {in[0], in[1], w - in[0] - in[2], h - in[1] - in[3]};
}

ScreenOrientation Screen::orientation() {
    return State().display;
}
ScreenOrientation Screen::deviceOrientation() {
    return State().device;
}
ScreenOrientation Screen::requestedOrientation() {
    return State().requested;
}

void Screen::SetOrientation(ScreenOrientation requested) {
    ScreenState& s = State();
    s.requested = requested;
    s.Follow();
}

bool Screen::autorotate(ScreenOrientation o) {
    // AutoRotation has the value 4, one past the end of the flags, so it must be ruled out before
    // indexing.
    return o != ScreenOrientation::AutoRotation && State().autorotate[static_cast<int>(o)];
}

void Screen::SetAutorotate(ScreenOrientation o, bool allowed) {
    if (o == ScreenOrientation::AutoRotation) return;
    ScreenState& s = State();
    s.autorotate[static_cast<int>(o)] = allowed;
    s.Follow();
}

std::optional<bool> Screen::deviceAutoRotationSetting() {
    return State().deviceAutoRotation;
}
void Screen::SetDeviceAutoRotationSetting(std::optional<bool> on) {
    State().deviceAutoRotation = on;
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = State();
    if (width == s.width() && height == s.height()) return;
    // Stored as held in portrait, so a later turn swaps the sides back.
    const bool landscape = IsLandscape(s.display);
    // Setting 1920 by 1080 in landscape stores 1080 by 1920. The insets keep their pixel sizes.
    s.naturalWidth = landscape ? height : width;
    s.naturalHeight = landscape ? width : height;
    s.resolutionChanged.Raise(s.width(), s.height());
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& s = State();
    // The area is measured against the current size, so a new resolution has to be set before its
    // safe area.
    const Insets in{area.x, area.y, static_cast<float>(s.width()) - area.xMax(),
                    static_cast<float>(s.height()) - area.yMax()};
    // Turns back by as many quarters as safeArea turns forward, so reading returns the area that
    // was set.
    s.portraitInsets = Turn(in, -QuarterTurns(s.display));
}

void Screen::RotateDevice(ScreenOrientation o) {
    // Keeps device a real orientation, which Follow uses as an index into the four flags.
    if (o == ScreenOrientation::AutoRotation) return;
    ScreenState& s = State();
    s.device = o;
    s.Follow();
}

Event<int, int>& Screen::resolutionChanged() {
    return State().resolutionChanged;
}
Event<ScreenOrientation>& Screen::orientationChanged() {
    return State().orientationChanged;
}

}  // namespace Engine
