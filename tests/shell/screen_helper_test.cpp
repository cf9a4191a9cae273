/*
 * Checks how a screen's pixel size and density become aspect ratios, a wide-screen flag and a
 * phone or tablet verdict. The table rows go through Classify, which returns its findings as a
 * value. The last test uses Apply and UpdateAspectRatios instead, whose results land in static
 * members of ScreenHelper and stay set after the call.
 */
#include "shell/screen_helper.h"

#include <gtest/gtest.h>

#include <cmath>

using DeviceType = ScreenHelper::DeviceType;

namespace {

struct ScreenCase {
    const char* what;
    int w, h;
    float dpi;
    float portraitAR, landscapeAR;
    bool largeAR;
    DeviceType device;
};

// The diagonal in inches is the pixel diagonal over the dpi: 390 x 520 gives 650 / 100 = 6.5,
// still a phone, and 396 x 528 gives 6.6, a tablet. A 2:1 shape stays a phone even at 22 inches.
const ScreenCase kScreens[] = {
    {"16:9 phone is wide", 1080, 1920, 400, 0.5625f, 1.7777778f, true, DeviceType::Phone},
    {"same phone held sideways", 1920, 1080, 400, 0.5625f, 1.7777778f, true, DeviceType::Phone},
    {"19.5:9 phone is narrow", 1080, 2340, 400, 0.4615385f, 2.1666667f, false, DeviceType::Phone},
    {"exactly 6.5 inch is a phone", 390, 520, 100, 0.75f, 1.3333334f, true, DeviceType::Phone},
    {"6.6 inch below 2:1 is a tablet", 396, 528, 100, 0.75f, 1.3333334f, true, DeviceType::Tablet},
    {"9.7 inch 4:3 tablet", 1536, 2048, 264, 0.75f, 1.3333334f, true, DeviceType::Tablet},
    {"1.99:1 counts as ratio 1", 1000, 1990, 100, 0.50251257f, 1.99f, false, DeviceType::Tablet},
    {"2:1 is never a tablet however big", 1000, 2000, 100, 0.5f, 2.f, false, DeviceType::Phone},
    {"unknown density cannot make a tablet", 1536, 2048, 0, 0.75f, 1.3333334f, true, DeviceType::Phone},
    {"zero short side: ratio 0, big diagonal", 0, 1500, 100, 0.f, 0.f, false, DeviceType::Tablet},
    {"zero short side: small diagonal", 500, 0, 100, 0.f, 0.f, false, DeviceType::Phone},
    {"no screen at all", 0, 0, 100, 0.f, 0.f, false, DeviceType::Phone},
};

}  // namespace

TEST(ScreenHelperClassify, Table) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.what);
        const auto r = ScreenHelper::Classify(c.w, c.h, c.dpi);
        EXPECT_NEAR(r.portraitAR, c.portraitAR, 1e-6f);
        EXPECT_NEAR(r.landscapeAR, c.landscapeAR, 1e-5f);
        // Dividing by a zero side would give infinity, or NaN for 0 x 0; the expected ratio there
        // is 0.
        EXPECT_TRUE(std::isfinite(r.portraitAR) && std::isfinite(r.landscapeAR));
        EXPECT_EQ(r.largeAR, c.largeAR);
        EXPECT_EQ(r.deviceType, c.device);
    }
}

TEST(ScreenHelperClassify, WideThresholdIsInclusive) {
    // 0.56 exactly: 14 x 25.
    EXPECT_TRUE(ScreenHelper::Classify(1400, 2500, 300).largeAR);
    // 1399 / 2500 is 0.5596, just under the limit.
    EXPECT_FALSE(ScreenHelper::Classify(1399, 2500, 300).largeAR);
}

TEST(ScreenHelperClassify, ApplyPublishesAndRatiosAloneKeepTheDevice) {
    ScreenHelper::Apply(1536, 2048, 264);
    EXPECT_TRUE(ScreenHelper::isTablet());
    EXPECT_TRUE(ScreenHelper::largeAR);

    // A window dragged to a narrow shape changes the ratios, not what the device is.
    ScreenHelper::UpdateAspectRatios(1000, 2200);
    // The tablet verdict from Apply stands, although 1000 / 2200 = 0.4545 has dropped below the
    // 0.56 limit for largeAR.
    EXPECT_TRUE(ScreenHelper::isTablet());
    EXPECT_FALSE(ScreenHelper::largeAR);
    EXPECT_NEAR(ScreenHelper::portraitAR, 1000.f / 2200.f, 1e-6f);
    EXPECT_NEAR(ScreenHelper::landscapeAR, 2.2f, 1e-6f);
}
