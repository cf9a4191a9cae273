/*
 * Checks two followers of the viewport's orientation: the component that adjusts the canvas scaler
 * and the camera that holds a fixed aspect. Build() sets screen size and dpi before creating
 * anything, and those values lead to either the phone or the tablet figures. Turn() then changes
 * the orientation on the viewport directly, so the simulated screen keeps its size.
 */
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "shell/canvas_orientation_scaler.h"
#include "shell/custom_camera.h"
#include "shell/screen_helper.h"
#include "shell/viewport_handler.h"

using namespace Engine;
using O = ViewportHandler::OrientationEnum;

namespace {

class ListenersTest : public ::testing::Test {
protected:
    void Build(int w, int h, float dpi) {
        Screen::SetResolution(w, h);
        Screen::SetDpi(dpi);
        auto& cam = GameObject::Create("Main Camera");
        cam.AddComponent<ScreenHelper>();
        camera = &cam.AddComponent<Camera>();
        viewport = &cam.AddComponent<ViewportHandler>();

        auto& ui = GameObject::Create("Canvas");
        // Inactive until both resolutions are filled in, so the scaler components come alive with
        // the default and the tablet values in place.
        ui.SetActive(false);
        ui.AddComponent<Canvas>();
        scaler = &ui.AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        auto& orientationScaler = ui.AddComponent<CanvasOrientationScaler>();
        orientationScaler.tabletLandscapeResolution = {2048, 1536};
        ui.SetActive(true);
        run.Frame();
    }
    void Turn(O o) {
        // The orientation is set first because the recomputation is meant to work with the new
        // value.
        viewport->SetCurrentOrientation(o);
        viewport->ComputeNewResolution();
    }

    World world;
    HeadlessRunner run{world};
    Camera* camera = nullptr;
    ViewportHandler* viewport = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace

// A phone moves between a match of 0.5 in portrait and 0 in landscape. Turning back checks that
// the portrait value is restored.
TEST_F(ListenersTest, PhoneCanvasMatchesWidthInPortraitAndHeightInLandscape) {
    Build(1080, 1920, 400);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
    Turn(O::Landscape);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_EQ(scaler->referenceResolution, (Vector2{1080, 1920}));  // only tablets change it
    Turn(O::Portrait);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
}

// On a tablet the match stays 0.25 both ways and the reference resolution changes instead: 2048 x
// 1536 in landscape, then 1080 x 1920 again.
TEST_F(ListenersTest, TabletUsesItsOwnMatchAndLandscapeResolutionAndGetsTheDefaultBack) {
    Build(1536, 2048, 264);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
    Turn(O::Landscape);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
    EXPECT_EQ(scaler->referenceResolution, (Vector2{2048, 1536}));
    Turn(O::Portrait);
    EXPECT_EQ(scaler->referenceResolution, (Vector2{1080, 1920}));
}

TEST_F(ListenersTest, CustomCameraKeepsItsAspectThroughChanges) {
    Build(1080, 1920, 400);
    auto& custom = GameObject::Create("custom").AddComponent<CustomCamera>();
    custom.targetCamera = camera;
    custom.aspectRatio = 0.75f;
    run.Frame();
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    // Dropping the aspect here means that the 0.75 found after the turn was applied again by the
    // orientation change, as no frame runs in between.
    camera->ResetAspect();
    Turn(O::Landscape);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
}
