/*
 * Turns, resizes and insets a simulated screen and checks how the viewport, the orientation
 * controller and the safe-area parent follow. Build() lays out the scene and runs two frames; a
 * test then changes Screen and looks at the result, at once or after more frames. The recorder
 * lists change and completed events with their frame numbers, so the expected lists pin down both
 * order and timing. Screen state that must already hold at start-up, such as a device held
 * sideways, has to be set before Build().
 */
#include "shell/orientation_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"
#include "shell/orientation_recorder.h"
#include "shell/screen_helper.h"
#include "shell/viewport_handler.h"

using namespace Engine;
using O = ViewportHandler::OrientationEnum;

namespace {

// Must give the same text as OrientationRecorder::Record, since the lists are compared as whole
// strings.
std::string At(const char* what, long long frame) {
    return std::string(what) + " @" + std::to_string(frame);
}

// Camera with the viewport, then the interface root with the controller and one safe-area
// parent, as the scene builders lay them out.
class OrientationTest : public ::testing::Test {
protected:
    void Build() {
        auto& cam = GameObject::Create("Main Camera");
        // Kept inactive while components are added and fields are set, so that unitsSize is in
        // place when the camera object comes alive. The interface root below is handled the same
        // way.
        cam.SetActive(false);
        cam.AddComponent<ScreenHelper>();
        camera = &cam.AddComponent<Camera>();
        viewport = &cam.AddComponent<ViewportHandler>();
        viewport->unitsSize = 38;
        cam.SetActive(true);

        auto& ui = GameObject::Create("Canvas");
        ui.SetActive(false);
        ui.AddComponent<Canvas>();
        auto& root = ui.AddComponent<RectTransform>();
        auto& safe = GameObject::Create("SafeArea", &ui.transform());
        panel = &safe.AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the panel over its whole parent.
        // This is the layout it must get back when the safe area is the full screen.
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        panel->sizeDelta = {0, 0};
        controller = &ui.AddComponent<OrientationController>();
        controller->mainCanvas = &root;
        controller->uiParents = {panel};
        controller->safeAreaMoveAmount = 30;
        // The listener has to exist before the first frame runs, because the first fit raises its
        // change event in frame 1.
        recorder = &GameObject::Create("listener").AddComponent<OrientationRecorder>();
        ui.SetActive(true);
        // Two frames cover the whole first layout: the change in frame 1 and its completion in
        // frame 2.
        run.Frames(2);
    }
    long long Frame() const { return Time::frameCount(); }

    World world;
    HeadlessRunner run{world};
    Camera* camera = nullptr;
    ViewportHandler* viewport = nullptr;
    OrientationController* controller = nullptr;
    RectTransform* panel = nullptr;
    OrientationRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(OrientationTest, TurningTheDeviceChangesTheViewportOnceAndCompletesNextFrame) {
    Build();
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{At("change portrait", 1), At("completed portrait", 2)}));
    recorder->calls.clear();

    Screen::RotateDevice(ScreenOrientation::LandscapeLeft);
    // Taken before any frame runs. The viewport has already turned at this point, so the change
    // carries frame f and the completion f + 1.
    const long long f = Frame();
    EXPECT_EQ(viewport->CurrentOrientation(), O::Landscape);
    // 38 units across a 16:9 screen give a height of 21.375, and dividing by 1.3 gives about
    // 16.44.
    EXPECT_NEAR(camera->orthographicSize, 38 / (16.f / 9) / 1.3f, 1e-4f);
    run.Frames(3);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{At("change landscape", f), At("completed landscape", f + 1)}));

    // The other landscape is a new display orientation: laid out again, still landscape.
    recorder->calls.clear();
    Screen::RotateDevice(ScreenOrientation::LandscapeRight);
    run.Frame();
    // This time the change comes in the frame that runs after the turn. Its completion is due one
    // frame later, so the list holds a single entry.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{At("change landscape", Frame())}));
    EXPECT_EQ(controller->currentOrientation, ScreenOrientation::LandscapeRight);
}

// The controller does not pick up the rotation setting while frames run. The turn and the changed
// setting both wait, with no event raised, until focus comes back.
TEST_F(OrientationTest, WithAutoRotationOffNothingTurnsUntilTheSettingIsOnAndFocusReturns) {
    Screen::SetDeviceAutoRotationSetting(false);
    Build();
    recorder->calls.clear();
    EXPECT_FALSE(controller->autoRotationOn);

    Screen::RotateDevice(ScreenOrientation::LandscapeLeft);
    run.Frames(3);
    Screen::SetDeviceAutoRotationSetting(true);
    run.Frames(3);
    EXPECT_EQ(viewport->CurrentOrientation(), O::Portrait);
    EXPECT_TRUE(recorder->calls.empty());

    // Focus alone brings everything up to date: the setting is read again and the earlier turn is
    // laid out within this call, without running a frame.
    controller->OnApplicationFocus(true);
    EXPECT_TRUE(controller->autoRotationOn);
    EXPECT_EQ(viewport->CurrentOrientation(), O::Landscape);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{At("change landscape", Frame())}));
}

TEST_F(OrientationTest, UnreadableRotationSettingIsLoggedAndTreatedAsOn) {
    // The capture must start before Build(), since the message is logged while the scene starts
    // up.
    Orvane::Services::LogCapture log;
    Screen::SetDeviceAutoRotationSetting(std::nullopt);
    Build();
    EXPECT_TRUE(log.Contains("Device accelerometer unavailable."));
    EXPECT_TRUE(controller->autoRotationOn);
    Screen::RotateDevice(ScreenOrientation::PortraitUpsideDown);
    run.Frame();
    // The controller tells the two upright positions apart, while the viewport treats both as
    // Portrait.
    EXPECT_EQ(controller->currentOrientation, ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(viewport->CurrentOrientation(), O::Portrait);
}

TEST_F(OrientationTest, AGameStartedSidewaysIsLaidOutInLandscapeFromTheFirstFit) {
    Screen::RotateDevice(ScreenOrientation::LandscapeLeft);
    Build();
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{At("change landscape", 1), At("completed landscape", 2)}));
    // The two sizes belong to their orientations and not to the way the device is held, so
    // portraitSize stays 1080 x 1920 even when the game starts sideways.
    EXPECT_EQ(viewport->portraitSize, (Vector2{1080, 1920}));
    EXPECT_EQ(viewport->landscapeSize, (Vector2{1920, 1080}));
    EXPECT_EQ(viewport->CanvasSize(), (Vector2{1920, 1080}));
}

TEST_F(OrientationTest, SafeAreaFitsTheInterfaceParentsAndTurnsWithTheDevice) {
    Build();
    // The full screen leaves the parent alone.
    EXPECT_FALSE(OrientationController::UsingSafeArea);
    EXPECT_EQ(panel->anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(panel->offsetMax(), (Vector2{0, 0}));

    Screen::SetSafeArea({0, 0, 1080, 1800});  // a notch of 120 pixels at the top
    run.Frame();
    EXPECT_TRUE(OrientationController::UsingSafeArea);
    EXPECT_EQ(panel->anchorMin, (Vector2{0, 0}));
    // The usable height is 1800 of 1920, and 1800 / 1920 = 0.9375. The area is measured from the
    // bottom, so only the upper anchor moves.
    EXPECT_EQ(panel->anchorMax, (Vector2{1, 0.9375f}));
    EXPECT_FLOAT_EQ(panel->offsetMax().y, -30);  // safeAreaMoveAmount in plain portrait

    Screen::RotateDevice(ScreenOrientation::LandscapeLeft);  // the notch moves to the left edge
    run.Frame();
    // The same 120 pixels now lie along the 1920 side: 120 / 1920 = 0.0625 on the left anchor,
    // while the upper one returns to 1.
    EXPECT_EQ(panel->anchorMin, (Vector2{0.0625f, 0}));
    EXPECT_EQ(panel->anchorMax, (Vector2{1, 1}));
    EXPECT_FLOAT_EQ(panel->offsetMax().y, 15);  // a top inset of -15 off portrait

    // A safe area that becomes the whole screen hands the parent its own layout back.
    Screen::SetSafeArea({0, 0, 1920, 1080});
    run.Frame();
    EXPECT_FALSE(OrientationController::UsingSafeArea);
    EXPECT_EQ(panel->anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(panel->anchorMax, (Vector2{1, 1}));
    EXPECT_FLOAT_EQ(panel->offsetMax().y, 0);
}

TEST_F(OrientationTest, AWindowIsPortraitWhenTallerThanWideAndResizesRefitTheViewport) {
    Screen::SetResolution(540, 960);
    Build();
    recorder->calls.clear();

    // A window keeps reporting portrait; its shape decides.
    Screen::SetResolution(960, 540);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // Resizing a window takes effect within the SetResolution call; no frame has run yet.
    EXPECT_EQ(viewport->CurrentOrientation(), O::Landscape);
    EXPECT_EQ(viewport->CanvasSize(), (Vector2{960, 540}));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{At("change landscape", Frame())}));
    run.Frames(2);

    // Square counts as landscape; back to tall is portrait again.
    Screen::SetResolution(700, 700);
    EXPECT_EQ(viewport->CurrentOrientation(), O::Landscape);
    Screen::SetResolution(600, 960);
    EXPECT_EQ(viewport->CurrentOrientation(), O::Portrait);
    // 600 / 960 = 0.625, and the viewport's width must keep that ratio to its height.
    EXPECT_FLOAT_EQ(ScreenHelper::portraitAR, 0.625f);
    EXPECT_NEAR(viewport->Width(), 0.625f * viewport->Height(), 1e-4f);

    // Same orientation, new shape: the rectangle follows.
    recorder->calls.clear();
    Screen::SetResolution(480, 960);
    EXPECT_NEAR(viewport->Width(), 0.5f * viewport->Height(), 1e-4f);
    // A new shape raises the change event even though the orientation stays portrait, so listeners
    // cannot take the event to mean a turn.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{At("change portrait", Frame())}));

    // A minimised window changes nothing.
    run.Frame();
    // The resize above still owes its completed event. Running a frame before clearing keeps it
    // out of the list that must stay empty below.
    recorder->calls.clear();
    Screen::SetResolution(0, 0);
    run.Frames(2);
    EXPECT_EQ(viewport->CurrentOrientation(), O::Portrait);
    EXPECT_TRUE(recorder->calls.empty());
    // The ratio is still 480 / 960 = 0.5 from the last real size; a 0 x 0 window has no ratio to
    // offer.
    EXPECT_FLOAT_EQ(ScreenHelper::portraitAR, 0.5f);
}
