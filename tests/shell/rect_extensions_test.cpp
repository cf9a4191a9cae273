/*
 * Checks the rectangle helpers on a 1080 x 1920 canvas with its lower left corner at the origin,
 * so the expected world rectangles can be worked out by hand. The layout tests read a rectangle
 * straight after changing it, without running a frame. The tween tests need the headless runner,
 * because anchors move only as its time passes.
 */
#include "shell/rect_extensions.h"

#include <gtest/gtest.h>

#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

// A 1080 x 1920 canvas (the headless screen, no scaler).
class RectExtensionsTest : public ::testing::Test {
protected:
    // Anchors are fractions of the canvas, and size is added to the span between them; it is the
    // full size only when both anchors meet in one point.
    RectTransform& Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        auto& rt = GameObject::Create("rect", &canvas.transform()).AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return rt;
    }
    RectTransform& Stretched() { return Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}); }
    // Anchors and pivot all sit at the lower left corner, so y and height are world coordinates as
    // they stand.
    RectTransform& Box(float y, float height) { return Child({0, 0}, {0, 0}, {0, 0}, {0, y}, {500, height}); }

    World world;
    HeadlessRunner run{world};
    // Declared after the world, because the canvas object is created while the members are being
    // set up.
    GameObject& canvas = []() -> GameObject& {
        auto& c = GameObject::Create("Canvas");
        c.AddComponent<Canvas>();
        return c;
    }();
};

}  // namespace

TEST_F(RectExtensionsTest, EdgeInsetsMoveOnlyTheirEdge) {
    RectTransform& rt = Stretched();
    RectExtensions::SetTop(rt, 50);
    RectExtensions::SetBottom(rt, 20);
    RectExtensions::SetLeft(rt, 10);
    RectExtensions::SetRight(rt, 30);
    // Width is 1080 - 10 - 30 = 1040 and height is 1920 - 20 - 50 = 1850.
    EXPECT_EQ(rt.GetWorldRect(), (Rect{10, 20, 1040, 1850}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -50}));  // top and right stored negated
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));

    RectExtensions::SetTop(rt, -15);  // a negative inset reaches past the anchor
    // 1920 + 15 = 1935, while the lower edge stays at 20.
    EXPECT_FLOAT_EQ(rt.GetWorldRect().yMax(), 1935);
    EXPECT_FLOAT_EQ(rt.GetWorldRect().y, 20);
}

TEST_F(RectExtensionsTest, SetToRectTakesTheOtherLayout) {
    // Its anchors span 432 x 768, so with the added size it measures 472 x 828. No value matches
    // the stretched rectangle's except the pivot, so a layout value left uncopied would show.
    RectTransform& target = Child({0.2f, 0.3f}, {0.6f, 0.7f}, {0.5f, 0.5f}, {12, -8}, {40, 60});
    RectTransform& rt = Stretched();
    RectExtensions::SetToRect(rt, target);
    EXPECT_EQ(rt.anchorMin, target.anchorMin);
    EXPECT_EQ(rt.anchorMax, target.anchorMax);
    EXPECT_EQ(rt.GetWorldRect(), target.GetWorldRect());
}

TEST_F(RectExtensionsTest, ContainsRectOnYAllowsItsOwnHeightOfOverhang) {
    // Container from y 100 to 1000: the inner box (height 100) may start at 110 - 100 = 10
    // and end at 1100 + 100 = 1200.
    RectTransform& container = Box(100, 900);
    struct Case {
        float y;
        bool inside;
    };
    // Each limit is tried on the spot and one unit beyond: 10 passes and 9 fails, 1100 ends at
    // 1200 and passes, 1101 ends at 1201 and fails.
    for (const Case c :
         {Case{500, true}, Case{10, true}, Case{9, false}, Case{1100, true}, Case{1101, false}}) {
        SCOPED_TRACE(c.y);
        RectTransform& inner = Box(c.y, 100);
        EXPECT_EQ(RectExtensions::ContainsRectOnY(container, inner), c.inside);
    }
}

// Plain objects give null, so callers have to check before using the result.
TEST_F(RectExtensionsTest, GetRectIsNullForPlainObjects) {
    RectTransform& rt = Stretched();
    EXPECT_EQ(RectExtensions::GetRect(rt.transform()), &rt);
    EXPECT_EQ(RectExtensions::GetRect(GameObject::Create("sprite").transform()), nullptr);
}

TEST_F(RectExtensionsTest, MoveRectTweensBothAnchorsFromWhereTheyAreAtStart) {
    RectTransform& linear = Stretched();
    RectTransform& eased = Stretched();
    Tween move = RectExtensions::MoveRect(linear, {0.5f, 0}, {1.5f, 1}, 1, Ease::Linear);
    RectExtensions::MoveRect(eased, {0.5f, 0}, {1.5f, 1}, 1, Ease::InQuad);
    linear.anchorMax = {1, 0.5f};  // changed before the first frame: the move starts from here

    run.Seconds(0.5f);
    EXPECT_NEAR(linear.anchorMin.x, 0.25f, 0.03f);
    EXPECT_NEAR(linear.anchorMax.x, 1.25f, 0.03f);
    // Halfway from the changed 0.5 to 1 is 0.75. Had the start been taken when MoveRect was
    // called, this would stay at 1.
    EXPECT_NEAR(linear.anchorMax.y, 0.75f, 0.03f);
    // InQuad has covered 0.5 * 0.5 = 0.25 of the way at half time, which puts it near 0.125
    // against the linear 0.25.
    EXPECT_LT(eased.anchorMin.x, linear.anchorMin.x - 0.1f);

    run.Seconds(0.6f);
    EXPECT_FALSE(move.IsActive());
    // After 1.1 seconds the move is over, and the anchors must equal the targets exactly, with no
    // rounding left from the last step.
    EXPECT_EQ(linear.anchorMin, (Vector2{0.5f, 0}));
    EXPECT_EQ(linear.anchorMax, (Vector2{1.5f, 1}));
    EXPECT_EQ(eased.anchorMax, (Vector2{1.5f, 1}));
}

TEST_F(RectExtensionsTest, MoveRectEndsWithItsRectangle) {
    RectTransform& rt = Stretched();
    Tween move = RectExtensions::MoveRect(rt, {0.5f, 0}, {1.5f, 1}, 1, Ease::OutQuad);
    run.Seconds(0.2f);
    // The rectangle itself is the key under which its tween is found.
    EXPECT_TRUE(Tween::IsTweening(&rt));
    GameObject::Destroy(rt.gameObject());
    run.Seconds(1);  // the tween must not touch the destroyed rectangle
    EXPECT_FALSE(move.IsActive());
}
