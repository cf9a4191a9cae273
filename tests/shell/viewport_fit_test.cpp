/*
 * Checks the arithmetic behind the camera fit without building a scene. ComputeFit takes
 * orientation, board units, aspect ratio, two scales and the camera position, and returns the half
 * height, the visible size and nine anchor points. A table covers the sizes, one fixed camera
 * covers the anchors, and the last test covers the empty result.
 */
#include <gtest/gtest.h>

#include "shell/viewport_handler.h"

using Engine::Vector3;
using O = ViewportHandler::OrientationEnum;

namespace {

struct FitCase {
    const char* what;
    O orientation;
    float units, aspect, portraitScale, landscapeScale;
    float halfHeight, width, height;
};

// Portrait: half height = units / portraitScale, so 38 / 2 = 19. Landscape: units / aspect /
// landscapeScale, with 0.7 off the scale in the rows of 38 units or less: 30 / (4/3) / (2.8 - 0.7)
// = 10.714286. Height is twice the half height, and width is height times aspect.
const FitCase kFits[] = {
    {"phone portrait, default board", O::Portrait, 38, 0.5625f, 2, 2, 19, 21.375f, 38},
    {"phone landscape, board of 38 gets scale - 0.7", O::Landscape, 38, 16.f / 9, 2, 2, 16.442308f,
     58.461540f, 32.884615f},
    {"phone landscape, board of 38.5 gets the full scale", O::Landscape, 38.5f, 16.f / 9, 2, 2, 10.828125f,
     38.5f, 21.65625f},
    {"tablet portrait", O::Portrait, 44, 0.75f, 2.2f, 2.8f, 20, 30, 40},
    {"tablet landscape, small board", O::Landscape, 30, 4.f / 3, 2.2f, 2.8f, 10.714286f, 28.571428f,
     21.428572f},
    {"portrait ignores the landscape rule", O::Portrait, 30, 0.5f, 2, 5, 15, 15, 30},
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    // Depth must be exactly 0, not merely close, whatever the camera's own z.
    EXPECT_EQ(actual.z, expected.z);
}

}  // namespace

TEST(ViewportFit, CameraSizeAndVisibleRectangle) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.what);
        const auto f = ViewportHandler::ComputeFit(c.orientation, c.units, c.aspect, c.portraitScale,
                                                   c.landscapeScale, {});
        ASSERT_TRUE(f.has_value());
        EXPECT_NEAR(f->orthographicSize, c.halfHeight, 1e-4f);
        EXPECT_NEAR(f->width, c.width, 1e-4f);
        EXPECT_NEAR(f->height, c.height, 1e-4f);
    }
}

TEST(ViewportFit, NineAnchorsAroundTheCameraWithZeroDepth) {
    // 21.375 x 38 around a camera standing at (1, 2) and back at z = -10.
    const auto f = ViewportHandler::ComputeFit(O::Portrait, 38, 0.5625f, 2, 2, {1, 2, -10});
    ASSERT_TRUE(f.has_value());
    // Half of 21.375 is 10.6875, so the left edge is 1 - 10.6875 = -9.6875; the bottom is 2 - 19 =
    // -17.
    ExpectNear(f->bottomLeft, {-9.6875f, -17, 0});
    ExpectNear(f->bottomCenter, {1, -17, 0});
    ExpectNear(f->bottomRight, {11.6875f, -17, 0});
    ExpectNear(f->middleLeft, {-9.6875f, 2, 0});
    ExpectNear(f->middleCenter, {1, 2, 0});
    ExpectNear(f->middleRight, {11.6875f, 2, 0});
    ExpectNear(f->topLeft, {-9.6875f, 21, 0});
    ExpectNear(f->topCenter, {1, 21, 0});
    ExpectNear(f->topRight, {11.6875f, 21, 0});
}

TEST(ViewportFit, ScreenWithoutAreaGivesNoFit) {
    // Landscape divides by the aspect ratio; a zero-width screen must not produce infinities.
    EXPECT_FALSE(ViewportHandler::ComputeFit(O::Landscape, 38, 0, 2, 2, {}).has_value());
    // Portrait does not divide by the aspect, but a width of 0 is still refused.
    EXPECT_FALSE(ViewportHandler::ComputeFit(O::Portrait, 38, 0, 2, 2, {}).has_value());
}
