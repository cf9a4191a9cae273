/*
 * Checks the simulated screen, with its orientation, safe area and change events, and the camera's
 * conversion between pixels and world units. Both fixtures set a known resolution first, since the
 * screen is static state shared by the tests. Rotation requests go through the screen, which
 * decides whether the display follows, swaps its sides and then raises the events that the fixture
 * records. The camera takes its aspect from the same screen unless one has been set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/expect_rect.h"

using namespace Engine;

namespace {

void ExpectPoint(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class ScreenTest : public ::testing::Test {
protected:
    // Subscribing comes last so that the set-up's own resolution change is not recorded. The safe
    // area is measured from the bottom: it starts at 60 and is 1760 high.
    ScreenTest() {
        Screen::SetResolution(1080, 1920);
        Screen::SetSafeArea({0, 60, 1080, 1920 - 60 - 100});  // notch 100 at the top, bar 60 below
        Screen::resolutionChanged().Subscribe([this](int w, int h) {
            sizes.push_back({float(w), float(h)});
        });
        Screen::orientationChanged().Subscribe([this](ScreenOrientation o) { turns.push_back(o); });
    }
    World world;
    std::vector<Vector2> sizes;
    std::vector<ScreenOrientation> turns;
};

TEST_F(ScreenTest, TurningTheDeviceSwapsSidesAndTurnsTheSafeArea) {
    Screen::RotateDevice(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    // The top of the portrait screen is now on the left.
    ExpectRect(Screen::safeArea(), {100, 0, 1920 - 160, 1080});
    // Half a turn from the previous position: the bar's 60 is now on the left and the notch's 100
    // on the right.
    Screen::RotateDevice(ScreenOrientation::LandscapeRight);
    ExpectRect(Screen::safeArea(), {60, 0, 1920 - 160, 1080});
    Screen::RotateDevice(ScreenOrientation::PortraitUpsideDown);
    ExpectRect(Screen::safeArea(), {0, 100, 1080, 1920 - 160});
    // Three turns but two size changes, because going from one landscape to the other keeps 1920 x
    // 1080.
    EXPECT_EQ(sizes, (std::vector<Vector2>{{1920, 1080}, {1080, 1920}}));
    EXPECT_EQ(turns.size(), 3u);
}

TEST_F(ScreenTest, DisplayFollowsTheDeviceOnlyWhereRotationIsAllowed) {
    for (ScreenOrientation o : {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight})
        Screen::SetAutorotate(o, false);
    Screen::RotateDevice(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // How the device is held is still tracked while the display refuses to follow; allowing the
    // orientation later relies on it.
    EXPECT_EQ(Screen::deviceOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(sizes.empty());
    // Allowing it again turns the display to how the device is held.
    Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, true);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // A fixed request wins over the device.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
}

TEST_F(ScreenTest, ResolutionChangeInLandscapeKeepsTheNaturalSides) {
    Screen::RotateDevice(ScreenOrientation::LandscapeLeft);
    // The size is given as currently seen, in landscape, so the device's upright sides become 1080
    // x 2340.
    Screen::SetResolution(2340, 1080);
    Screen::RotateDevice(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
}

class CameraTest : public ::testing::Test {
protected:
    // The orthographic size is half the visible height: 16 units over 2000 pixels make 125 pixels
    // a unit, and 1000 pixels of width make 8 units.
    CameraTest() {
        Screen::SetResolution(1000, 2000);
        camObject.transform().localPosition = {3, -2, -10};
        cam.orthographicSize = 8;
    }
    World world;
    GameObject& camObject = GameObject::Create("Main Camera");
    Camera& cam = camObject.AddComponent<Camera>();
};

TEST_F(CameraTest, ConvertsBetweenScreenAndWorld) {
    // 16 world units high, 8 wide, centred on (3, -2).
    ExpectRect(cam.visibleWorldRect(), {-1, -10, 8, 16});
    // Screen z is the distance from the camera, so 10 in front of z = -10 is world 0. The last
    // point gives x = 3 + (250 - 500) / 125 = 1 and y = -2 + (1500 - 1000) / 125 = 2.
    const struct {
        Vector3 screen, world;
    } cases[] = {
        {{500, 1000, 10}, {3, -2, 0}},
        {{0, 0, 10}, {-1, -10, 0}},
        {{1000, 2000, 10}, {7, 6, 0}},
        {{250, 1500, 10}, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        ExpectPoint(cam.ScreenToWorldPoint(c.screen), c.world);
        ExpectPoint(cam.WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Screen::SetResolution(2000, 1000);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    // The height stays 16 and the width grows to 32, so the right edge is 16 from the centre.
    // Depth 0 lands on the camera's own plane, z = -10.
    ExpectPoint(cam.ScreenToWorldPoint({2000, 1000, 0}), {3 + 16, 6, -10});
    // A set aspect overrides the screen until it is reset: 16 * 0.75 = 12.
    cam.SetAspect(0.75f);
    EXPECT_FLOAT_EQ(cam.visibleWorldRect().width, 12);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
}

TEST_F(CameraTest, MainIsTheFirstActiveMarkedCameraElseTheFirstActive) {
    auto& second = GameObject::Create("ui cam").AddComponent<Camera>();
    // Neither camera is marked yet, so the earlier one wins.
    EXPECT_EQ(Camera::main(), &cam);
    second.isMain = true;
    EXPECT_EQ(Camera::main(), &second);
    // An inactive object takes its mark out of the running, and the choice falls back to the first
    // active camera. With that one disabled as well there is none, so callers must expect null.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &cam);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
