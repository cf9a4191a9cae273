#pragma once
#include <optional>

#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace Engine {

enum class ScreenOrientation {
    Portrait = 0,
    PortraitUpsideDown = 1,
    LandscapeLeft = 2,
    LandscapeRight = 3,
    AutoRotation = 4
};

inline bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// The display of the current world, in pixels with the origin at the bottom-left corner and
// y pointing up. Backends report what the device has; tests set it directly. Game code reads
// it and may ask for an orientation.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen not covered by notches and rounded corners, in screen pixels.
    static Rect safeArea();
    // How the display is turned now (never AutoRotation).
    static ScreenOrientation orientation();
    // How the device is physically held; the display follows it only where rotation is allowed.
    static ScreenOrientation deviceOrientation();

    // What the game asks for: a fixed orientation, or AutoRotation limited by the autorotate flags.
    static ScreenOrientation requestedOrientation();
    static void SetOrientation(ScreenOrientation requested);
    static bool autorotate(ScreenOrientation o);
    static void SetAutorotate(ScreenOrientation o, bool allowed);
    // The operating system's own rotation switch; nullopt when it cannot be read.
    static std::optional<bool> deviceAutoRotationSetting();

    // Backend and test side.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void SetDeviceAutoRotationSetting(std::optional<bool> on);
    // The device is turned: the display rotates with it when allowed, swapping width and height
    // and turning the safe area insets along.
    static void RotateDevice(ScreenOrientation o);

    static Event<int, int>& resolutionChanged();
    static Event<ScreenOrientation>& orientationChanged();
};

}  // namespace Engine
