/*
 * Checks how rectangles follow from anchors, pivot, offsets and scale, and how the canvas scaler
 * turns the screen size into canvas units. The fixture sets the screen and builds one canvas with
 * a scaler; tests hang elements under it and compare world rectangles, in canvas units with y
 * upwards, with hand-computed ones. Rectangles are read without running a frame, so layout must be
 * up to date as soon as a property is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_tree.h"
#include "platform/engine/world.h"
#include "platform/expect_rect.h"

using namespace Engine;

namespace {

class UILayoutTest : public ::testing::Test {
protected:
    // The world and the canvas object already exist when this body runs. A screen of 540 against
    // the reference width of 1080 gives a scale of 0.5, so the canvas still measures 1080 x 1920
    // units.
    UILayoutTest() {
        Screen::SetResolution(540, 960);
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();  // reference 1080 x 1920, match width
    }
    // Elements that set nothing further are 100 x 100 and centred in their parent, which several
    // tests below build on.
    RectTransform& Element(Transform* parent) {
        return GameObject::Create("element", parent).AddComponent<RectTransform>();
    }
    World world;
    GameObject& canvasObject = GameObject::Create("Canvas");
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas units, canvas of 1080 x 1920
};

TEST_F(UILayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
    // anchoredPosition. For the insets: 1080 - 40 = 1040 and 1920 - 100 = 1820, the pivot at (540,
    // 930), so the lower left corner is (540 - 520, 930 - 910) = (20, 20).
    const AnchorCase cases[] = {
        {"centred default", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, -30}, {-40, -100}, {20, 20, 1040, 1820}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 50}, {10, 1850, 200, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-100, 150}, {50, 30, 980, 150}},
        {"right edge, pivot right", {1, .5f}, {1, .5f}, {1, .5f}, {-5, 0}, {60, 80}, {1015, 920, 60, 80}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Element(&canvasObject.transform());
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        ExpectRect(rt.GetWorldRect(), c.expected);
        const Rect& e = c.expected;
        // Screen pixels are canvas units times the scale of 0.5.
        ExpectRect(rt.GetScreenRect(), {e.x / 2, e.y / 2, e.width / 2, e.height / 2});
    }
}

TEST_F(UILayoutTest, ScaledParentShrinksChildrenTowardItsPivot) {
    RectTransform& panel = Element(&canvasObject.transform());
    panel.sizeDelta = {400, 300};
    panel.transform().localScale = {0.5f, 0.5f, 1};
    RectTransform& badge = Element(&panel.transform());
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    badge.anchoredPosition = {-10, -10};
    badge.sizeDelta = {100, 50};
    auto& filler = GameObject::Create("no rect", &panel.transform());

    // 400 x 300 halves to 200 x 150 around the centre (540, 960).
    ExpectRect(panel.GetWorldRect(), {440, 885, 200, 150});
    // The panel's upper right corner is (640, 1035). The offset of -10 counts half, giving (635,
    // 1030), and the badge of 50 x 25 hangs to the left of and below that point.
    ExpectRect(badge.GetWorldRect(), {585, 1005, 50, 25});
    // A child without a RectTransform covers its parent.
    ExpectRect(UITree::NodeOf(filler).rect, {440, 885, 200, 150});
}

TEST_F(UILayoutTest, TransformOffsetMovesInParentUnits) {
    RectTransform& panel = Element(&canvasObject.transform());
    panel.transform().localScale = {2, 2, 1};
    RectTransform& child = Element(&panel.transform());
    child.transform().localPosition = {10, 0, 0};  // a move tween on an interface element
    // The panel is 200 x 200 from (440, 860). The child fills it, and its move of 10 doubles to 20
    // with the parent's scale.
    ExpectRect(child.GetWorldRect(), {440 + 20, 860, 200, 200});
}

TEST_F(UILayoutTest, OffsetSettersKeepTheOppositeCorner) {
    RectTransform& rt = Element(&canvasObject.transform());
    rt.SetAnchors({0, 0}, {1, 1});
    // An uneven pivot shows that the offsets describe the corners and do not depend on it.
    rt.pivot = {0.3f, 0.8f};
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectRect(rt.GetWorldRect(), {10, 20, 1040, 1860});
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4f);
    rt.SetOffsetMin({0, 0});
    // Only the lower left corner moves; the upper right one stays at (1050, 1880).
    ExpectRect(rt.GetWorldRect(), {0, 0, 1050, 1880});
}

struct ScalerCase {
    float screenW, screenH, match, expected;
};

TEST_F(UILayoutTest, ScalerMatchesWidthHeightOrBothInLogSpace) {
    // Halfway between width and height is the geometric mean. For 1920 x 1080 the ratios are 1.778
    // and 0.5625, whose product is 1, so the scale is 1; a plain average would give 1.17.
    const ScalerCase cases[] = {
        {1080, 2340, 0, 1.f},
        {1080, 2340, 1, 2340.f / 1920.f},
        {1080, 2340, 0.5f, std::sqrt(2340.f / 1920.f)},
        {1920, 1080, 0.5f, 1.f},
        {540, 960, 0, 0.5f},
    };
    CanvasScaler& scaler = *canvasObject.GetComponent<CanvasScaler>();
    for (const ScalerCase& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screenW, c.screenH), c.expected, 1e-4f)
            << c.screenW << "x" << c.screenH << " match " << c.match;
    }
    // In this mode the screen size has no part in the result, only scaleFactor.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(1080, 1920), 2);
}

TEST_F(UILayoutTest, RootCanvasFollowsTheScreen) {
    RectTransform& full = Element(&canvasObject.transform());
    full.SetAnchors({0, 0}, {1, 1});
    // Clears the default size, leaving the anchors alone to set the rectangle.
    full.sizeDelta = {};
    Screen::SetResolution(1080, 2340);  // taller phone: width still matches
    ExpectRect(full.GetWorldRect(), {0, 0, 1080, 2340});
    ExpectRect(full.GetScreenRect(), {0, 0, 1080, 2340});
}

}  // namespace
