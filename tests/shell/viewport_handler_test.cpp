/*
 * Runs ViewportHandler as a live component on a camera object, from its device defaults through
 * the fit to the events it sends. SetUnitsSize and ComputeNewResolution refit at once, while
 * SetCurrentOrientation takes effect with the next recompute. The screen ratios and the current
 * handler are static state, shared by the rigs. Listeners hear a change in the same frame and its
 * completion in the next, so the event test steps frames by hand.
 */
#include "shell/viewport_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"
#include "shell/orientation_recorder.h"
#include "shell/screen_helper.h"

using namespace Engine;
using O = ViewportHandler::OrientationEnum;

namespace {

struct CameraRig {
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    ViewportHandler* viewport = nullptr;
};

// The camera object as a scene builder makes it: values set while inactive, then woken.
CameraRig MakeRig(bool locked = false) {
    CameraRig rig;
    rig.object = &GameObject::Create("Main Camera");
    rig.object->SetActive(false);
    // Goes on before the handler, whose defaults depend on the device and ratio that ScreenHelper
    // publishes.
    rig.object->AddComponent<ScreenHelper>();
    rig.camera = &rig.object->AddComponent<Camera>();
    rig.viewport = &rig.object->AddComponent<ViewportHandler>();
    // Must precede SetActive(true): the device defaults are taken on waking, and a lock set
    // afterwards would find the designer values already replaced.
    rig.viewport->locked = locked;
    rig.object->SetActive(true);
    return rig;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_EQ(actual.z, expected.z);
}

class ViewportHandlerTest : public ::testing::Test {
protected:
    // Declared before run, which is built on it and, by reverse order of destruction, goes away
    // first.
    World world;
    HeadlessRunner run{world};
};

}  // namespace

TEST_F(ViewportHandlerTest, DeviceDefaultsUnlessLocked) {
    struct Case {
        const char* what;
        int w, h;
        float dpi;
        bool locked;
        float portraitScale, landscapeScale, swapPosLandscape;
    };
    // A wide ratio alone changes only swapPosLandscape, from 0.53 to 0.91. The tablet changes both
    // scales as well, and it is also wide at 1536 / 2048 = 0.75.
    const Case cases[] = {
        {"narrow phone keeps the defaults", 1080, 2340, 400, false, 2, 2, 0.53f},
        {"wide phone moves the landscape swap pile", 1080, 1920, 400, false, 2, 2, 0.91f},
        {"tablet scales the camera", 1536, 2048, 264, false, 2.2f, 2.8f, 0.91f},
        {"locked tablet keeps the designer values", 1536, 2048, 264, true, 2, 2, 0.53f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetResolution(c.w, c.h);
        Screen::SetDpi(c.dpi);
        CameraRig rig = MakeRig(c.locked);
        EXPECT_EQ(ViewportHandler::Instance(), rig.viewport);
        EXPECT_FLOAT_EQ(rig.viewport->portraitScale, c.portraitScale);
        EXPECT_FLOAT_EQ(rig.viewport->landscapeScale, c.landscapeScale);
        EXPECT_FLOAT_EQ(rig.viewport->swapPosLandscape, c.swapPosLandscape);
        GameObject::Destroy(*rig.object);
        run.Frame();
    }
}

TEST_F(ViewportHandlerTest, PortraitFitsTheCameraAndPlacesBoardAndSwapPile) {
    CameraRig rig = MakeRig();  // 1080 x 1920 phone
    rig.object->transform().localPosition = {0, 0, -10};
    rig.viewport->portraitSize = {1080, 1920};
    rig.viewport->landscapeSize = {1920, 1080};
    // The position and both sizes are set first because this call fits at once: 38 / 2 = 19 half
    // height, 38 * 0.5625 = 21.375 width.
    rig.viewport->SetUnitsSize(38);

    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 19);
    EXPECT_FLOAT_EQ(rig.viewport->Height(), 38);
    EXPECT_FLOAT_EQ(rig.viewport->Width(), 21.375f);
    EXPECT_FLOAT_EQ(rig.viewport->GetAspectRatio(), 0.5625f);
    ExpectNear(rig.viewport->TopRight(), {10.6875f, 19, 0});
    ExpectNear(rig.viewport->GameBoardPos(), {0, 0, 0});
    ExpectNear(rig.viewport->SwapPos(), {0, -19, 0});
    EXPECT_EQ(rig.viewport->CanvasSize(), (Vector2{1080, 1920}));
    // What the camera really shows agrees with the published rectangle.
    const Rect shown = rig.camera->visibleWorldRect();
    EXPECT_NEAR(shown.width, rig.viewport->Width(), 1e-4f);
    EXPECT_NEAR(shown.y, rig.viewport->BottomLeft().y, 1e-4f);
}

TEST_F(ViewportHandlerTest, LandscapeUsesBottomCentreAndShiftsTheSwapPileOnWideScreens) {
    CameraRig rig = MakeRig();  // wide phone: swapPosLandscape 0.91
    rig.viewport->landscapeSize = {1920, 1080};
    // Only stores the orientation; the SetUnitsSize call below does the fit with it.
    rig.viewport->SetCurrentOrientation(O::Landscape);
    rig.viewport->SetUnitsSize(38);  // a board of 38 takes landscapeScale - 0.7

    const float half = 38 / (16.f / 9) / 1.3f;
    EXPECT_NEAR(rig.camera->orthographicSize, half, 1e-4f);
    EXPECT_NEAR(rig.viewport->GetAspectRatio(), 16.f / 9, 1e-5f);
    ExpectNear(rig.viewport->GameBoardPos(), rig.viewport->BottomCenter());
    ExpectNear(rig.viewport->GameBoardPos(), {0, -half, 0});
    // Half is about 16.4423, so the pile sits at -16.4423 * 0.91 = -14.9625 and half a unit right
    // of the centre.
    ExpectNear(rig.viewport->SwapPos(), {0.5f, -half * 0.91f, 0});
    EXPECT_EQ(rig.viewport->CanvasSize(), (Vector2{1920, 1080}));
}

TEST_F(ViewportHandlerTest, SwapPileFollowsACameraAwayFromTheOrigin) {
    CameraRig rig = MakeRig();
    // An offset camera shows whether the pile follows it: placed from the origin, it would land at
    // (0, -19) instead of (3, -15).
    rig.object->transform().localPosition = {3, 4, -10};
    rig.viewport->SetUnitsSize(38);
    // Portrait factor 1: exactly the bottom centre, under the camera.
    ExpectNear(rig.viewport->SwapPos(), {3, 4 - 19, 0});
}

TEST_F(ViewportHandlerTest, LockedKeepsTheCameraButStillPublishesTheRectangle) {
    CameraRig rig = MakeRig(/*locked=*/true);
    rig.camera->orthographicSize = 7;
    rig.viewport->SetUnitsSize(38);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 7);
    // The rectangle is worked out from the units, 2 * (38 / 2) = 38, not read from the camera,
    // which at size 7 shows only 14 units of height.
    EXPECT_FLOAT_EQ(rig.viewport->Height(), 38);
    ExpectNear(rig.viewport->BottomCenter(), {0, -19, 0});
}

TEST_F(ViewportHandlerTest, ChangeAtOnceAndCompletedOneFrameLater) {
    CameraRig rig = MakeRig();
    // Created before the first frame so that it also hears the fit made by Start.
    auto& rec = GameObject::Create("listener").AddComponent<OrientationRecorder>();
    run.Frame();  // Start fits the camera
    run.Frame();
    // Still the number of the last frame run; calls made between frames are stamped with it.
    const long long f = Time::frameCount();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"change portrait @" + std::to_string(f - 1),
                                                   "completed portrait @" + std::to_string(f)}));
    rec.calls.clear();

    // Two recomputes in one frame: both changes are told, the completion only once, after
    // the last one.
    rig.viewport->SetUnitsSize(40);
    rig.viewport->SetCurrentOrientation(O::Landscape);
    rig.viewport->ComputeNewResolution();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"change portrait @" + std::to_string(f),
                                                   "change landscape @" + std::to_string(f)}));
    // More frames than the one needed, so that a second completion would show up.
    run.Frames(3);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"change portrait @" + std::to_string(f),
                                                   "change landscape @" + std::to_string(f),
                                                   "completed landscape @" + std::to_string(f + 1)}));
}

TEST_F(ViewportHandlerTest, NewestHandlerIsTheInstanceAndReEnablingTakesItBack) {
    CameraRig first = MakeRig();
    CameraRig second = MakeRig();
    run.Frame();
    EXPECT_FALSE(first.object->IsDestroyed());
    EXPECT_EQ(ViewportHandler::Instance(), second.viewport);
    first.viewport->SetEnabled(false);
    first.viewport->SetEnabled(true);
    EXPECT_EQ(ViewportHandler::Instance(), first.viewport);
    GameObject::Destroy(*first.object);
    run.Frame();
    // The second handler is still alive, yet the place is not handed back to it.
    EXPECT_EQ(ViewportHandler::Instance(), nullptr);
}

TEST_F(ViewportHandlerTest, ScreenWithoutWidthKeepsTheLastFitAndSaysSo) {
    CameraRig rig = MakeRig();
    rig.viewport->SetUnitsSize(38);
    // Joins after the good fit, so a call it records would come from the failed recompute. No
    // frame is run, which keeps the still pending completion out.
    auto& rec = GameObject::Create("listener").AddComponent<OrientationRecorder>();
    Orvane::Services::LogCapture log;
    ScreenHelper::UpdateAspectRatios(0, 1920);
    rig.viewport->SetCurrentOrientation(O::Landscape);
    rig.viewport->ComputeNewResolution();
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 19);
    EXPECT_FLOAT_EQ(rig.viewport->Width(), 21.375f);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(log.Contains("Viewport: the screen has no usable aspect ratio; keeping the last fit."));
}
