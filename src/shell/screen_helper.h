#pragma once
#include "platform/engine/component.h"

// Classifies the screen once when the scene starts: aspect ratios and phone or tablet. The
// results are static so that any component can read them without a reference.
class ScreenHelper : public Engine::Component {
public:
    enum class DeviceType { Tablet = 0, Phone = 1, Editor = 2 };

    static constexpr float arThreshhold = 0.56f;
    static constexpr double tabletDiagonalInches = 6.5;

    struct Classification {
        float portraitAR = 0;
        float landscapeAR = 0;
        bool largeAR = false;
        DeviceType deviceType = DeviceType::Phone;
        double diagonalInches = 0;
    };

    // Pure rule over pixel size and density. A side of 0 gives ratios of 0 rather than a
    // division by zero; an unknown density (0) cannot make a tablet.
    static Classification Classify(int widthPx, int heightPx, float dpi);
    // Ratios alone, for a window that changed shape: the device stays what it was.
    static void UpdateAspectRatios(int widthPx, int heightPx);
    // Classifies and publishes the results to the statics below.
    static void Apply(int widthPx, int heightPx, float dpi);

    static inline thread_local bool largeAR = false;
    static inline thread_local DeviceType deviceType = DeviceType::Editor;
    static inline thread_local float portraitAR = 0;
    static inline thread_local float landscapeAR = 0;
    static bool isTablet() { return deviceType == DeviceType::Tablet; }

    // Designer values, kept for the scene builders; the classification does not read them.
    bool forceDevice = false;
    DeviceType forcedDeviceType = DeviceType::Phone;

protected:
    void Awake() override;
};
