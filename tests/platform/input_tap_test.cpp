/*
 * Sends taps through the input system and checks which object receives them, across interface
 * canvases and world objects. Buttons and cards both write their names to one shared list, so its
 * contents show who reacted and in what order. The TapAt and TapObject calls act at once and
 * return what was hit, while the Push calls queue pointer events until the next frame handles
 * them. The interface is asked before the world, and a tap it does not take falls through to the
 * cards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/sorting_layers.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tap_target.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"

using namespace Engine;

namespace {

// Written by cards and buttons alike; the fixture constructor empties it for each test.
std::vector<std::string> taps;

class Card : public TapTarget {
protected:
    void OnTapReleased() override { taps.push_back(gameObject().name()); }
};

// 1080 x 1920 screen, 100 pixels per world unit, world (0, 0) at the screen centre.
class TapTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so a current world already exists for the camera. An
    // orthographic size of 9.6 is half the view height: 1920 / 19.2 gives 100 pixels per unit.
    TapTest() {
        taps.clear();
        Screen::SetResolution(1080, 1920);
        auto& cam = GameObject::Create("Main Camera").AddComponent<Camera>();
        cam.orthographicSize = 9.6f;
        cam.transform().localPosition = {0, 0, -10};
    }

    Card& MakeCard(const std::string& name, Vector3 pos, int layer = 0, int order = 0) {
        auto& obj = GameObject::Create(name);
        obj.transform().localPosition = pos;
        auto& sprite = obj.AddComponent<SpriteRenderer>();
        sprite.spriteName = "CardBack";
        sprite.sortingLayerID = layer;
        sprite.sortingOrder = order;
        auto& card = obj.AddComponent<Card>();
        card.size = {2, 3};
        return card;
    }
    Canvas& MakeCanvas(int order) {
        auto& c = GameObject::Create("canvas").AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // A button centred at a screen point (canvas units are pixels here).
    Button& MakeButton(const std::string& name, Transform& parent, Vector2 centre,
                       Vector2 size = {300, 300}) {
        auto& obj = GameObject::Create(name, &parent);
        auto& rt = obj.AddComponent<RectTransform>();
        // Both anchors sit on the parent's lower left corner, so the anchored position counts from
        // there and not from the parent's centre.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        auto& button = obj.AddComponent<Button>();
        // The image is the surface that a tap hits, so switching it off or making it no raycast
        // target also takes the button out of reach.
        button.targetGraphic = &obj.AddComponent<Image>();
        // The name is captured by value because the handler lives on after this function's
        // parameters are gone.
        button.onClick.Subscribe([name] { taps.push_back(name); });
        return button;
    }

    // Must come before the runner and the input system, whose initialisers need a world.
    World world;
    HeadlessRunner run{world};
    InputSystem& input = InputSystem::Get();
    const Vector2 centre{540, 960};
};

TEST_F(TapTest, InterfaceOverTheWorldTakesTheTap) {
    MakeCard("card", {0, 0, 0});
    Canvas& canvas = MakeCanvas(0);
    // The button covers pixels 490 to 590 across and 910 to 1010 up, the card 440 to 640 and 810
    // to 1110. World (0.8, 1.3) is pixel (620, 1090), so it lies on the card alone.
    MakeButton("button", canvas.transform(), centre, {100, 100});

    const TapHit hit = input.TapAtScreen(centre);
    EXPECT_EQ(hit.kind, TapHit::Kind::UI);
    EXPECT_EQ(taps, std::vector<std::string>{"button"});
    // Beside the button (still on the card) the world gets it.
    EXPECT_EQ(input.TapAtWorld({0.8f, 1.3f, 0}).kind, TapHit::Kind::World);
    EXPECT_EQ(taps, (std::vector<std::string>{"button", "card"}));
}

TEST_F(TapTest, HigherCanvasThenLaterSiblingThenChildIsOnTop) {
    Canvas& high = MakeCanvas(5);
    Canvas& low = MakeCanvas(0);  // created later, sorted lower
    MakeButton("high", high.transform(), centre);
    MakeButton("low", low.transform(), centre);
    // Both buttons cover this point; the sorting order decides, even though the lower canvas was
    // created last.
    input.TapAtScreen(centre);

    Canvas& same = MakeCanvas(5);  // same order as `high`, created later: on top
    MakeButton("same first", same.transform(), centre);
    Button& later = MakeButton("same later", same.transform(), centre);
    input.TapAtScreen(centre);

    MakeButton("child", later.transform(), {150, 150}, {50, 50});  // centred in its parent
    input.TapAtScreen(centre);
    // Each tap adds a single name: the button on top takes it, and the ones beneath, even the
    // child's own parent, are not clicked as well.
    EXPECT_EQ(taps, (std::vector<std::string>{"high", "same later", "child"}));
}

TEST_F(TapTest, SwitchedOffElementsLetTheTapThrough) {
    struct Case {
        const char* name;
        void (*switchOff)(Button&);
    } cases[] = {
        {"inactive object", [](Button& b) { b.gameObject().SetActive(false); }},
        {"inactive parent", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }},
        {"image not a raycast target", [](Button& b) { b.targetGraphic->raycastTarget = false; }},
        {"image disabled", [](Button& b) { b.targetGraphic->SetEnabled(false); }},
        {"group does not block",
         [](Button& b) {
             b.transform().parent()->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         }},
        {"canvas disabled",
         [](Button& b) { b.transform().parent()->gameObject().GetComponent<Canvas>()->SetEnabled(false); }},
    };
    // Stays for all cases and lies behind every button, so a tap that gets through is seen to
    // arrive somewhere.
    MakeCard("card", {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        Canvas& canvas = MakeCanvas(0);
        Button& button = MakeButton("button", canvas.transform(), centre);
        c.switchOff(button);
        input.TapAtScreen(centre);
        EXPECT_EQ(taps, std::vector<std::string>{"card"});
        GameObject::Destroy(canvas.gameObject());
        // Destruction is completed at the end of a frame, so one is run to remove this canvas
        // before the next case adds its own.
        run.Frame();
    }
}

TEST_F(TapTest, NonInteractableButtonSwallowsTheTapWithoutClicking) {
    MakeCard("card", {0, 0, 0});
    Canvas& canvas = MakeCanvas(0);
    Button& button = MakeButton("button", canvas.transform(), centre);
    button.interactable = false;
    // A button that cannot be clicked still counts as an interface hit, which keeps the card
    // behind it from reacting.
    EXPECT_EQ(input.TapAtScreen(centre).kind, TapHit::Kind::UI);
    button.interactable = true;
    // The group sits on the canvas object and overrules the button's own setting, which is true
    // again by now.
    canvas.gameObject().AddComponent<CanvasGroup>().interactable = false;
    input.TapAtScreen(centre);
    EXPECT_TRUE(taps.empty());
    canvas.gameObject().GetComponent<CanvasGroup>()->interactable = true;
    input.TapAtScreen(centre);
    EXPECT_EQ(taps, std::vector<std::string>{"button"});
}

TEST_F(TapTest, ClicksBubbleFromIconsAndLabelsDoNotBlock) {
    Canvas& canvas = MakeCanvas(0);
    Button& button = MakeButton("button", canvas.transform(), centre);
    GameObject::Create("icon", &button.transform()).AddComponent<Image>();  // fills the button
    GameObject::Create("label", &button.transform()).AddComponent<Text>().text = "Play";
    const TapHit hit = input.TapAtScreen(centre);
    EXPECT_EQ(hit.object->name(), "icon");
    // The hit names two things: the object whose graphic was struck, and the handler found by
    // going up its parents.
    EXPECT_EQ(hit.target, &button);
    EXPECT_EQ(taps, std::vector<std::string>{"button"});

    // A floating label over a card leaves the card tappable.
    MakeCard("card", {5, 0, 0});
    auto& floating = GameObject::Create("score", &canvas.transform());
    floating.AddComponent<RectTransform>().anchoredPosition = {1040, 960};
    floating.AddComponent<Text>().text = "+50";
    input.TapAtWorld({5, 0, 0});
    EXPECT_EQ(taps, (std::vector<std::string>{"button", "card"}));
}

TEST_F(TapTest, MovedOrRetargetedPressIsNoTap) {
    MakeCard("left", {-3, 0, 0});
    MakeCard("right", {3, 0, 0});
    // The card centres in pixels: 540 - 3 * 100 and 540 + 3 * 100.
    const Vector2 left{240, 960}, right{840, 960};
    const float slop = input.tapSlopPixels();
    // Keeps the wobble of slop - 1 below at more than three pixels, so it is a real movement.
    ASSERT_GT(slop, 4.f);

    input.PushPointerDown(left);
    input.PushPointerMove(left + Vector2{slop + 1, 0});
    input.PushPointerMove(left);  // coming back does not undo a drag
    input.PushPointerUp(left);
    input.PushPointerDown(left);
    input.PushPointerUp(right);  // released on another card
    input.PushPointerDown(left);
    input.PushPointerUp(left + Vector2{slop - 1, 0});  // a small wobble is still a tap
    EXPECT_TRUE(taps.empty());                         // nothing happens before the input phase
    // This single frame works through the whole queue in order: a drag, a release elsewhere and a
    // valid tap, of which the last alone counts.
    run.Frame();
    EXPECT_EQ(taps, std::vector<std::string>{"left"});
}

TEST_F(TapTest, WorldTargetOnTopWinsByLayerThenOrderThenDepth) {
    const int cardLayer = SortingLayers::Add("Card");
    const int overlay = SortingLayers::Add("UIOverlay");
    MakeCard("overlay low order", {0, 0, 0}, overlay, -5);
    MakeCard("card high order", {0.5f, 0, 0}, cardLayer, 100);
    // The two cards overlap here. The layer is compared first, and "UIOverlay" was added after
    // "Card", so order -5 on it beats order 100 on the other.
    EXPECT_EQ(input.TapAtWorld({0.2f, 0, 0}).object->name(), "overlay low order");

    MakeCard("overlay order 1", {0.5f, 0.5f, 0}, overlay, 1);
    MakeCard("overlay order 0", {0, 0.5f, 0}, overlay, 0);
    EXPECT_EQ(input.TapAtWorld({0.2f, 0.2f, 0}).object->name(), "overlay order 1");

    auto& far = GameObject::Create("far");
    far.transform().localPosition = {4, 0, 2};
    // Neither of these cards has a sprite, so no layer or order tells them apart and depth
    // decides. The camera looks from z = -10, which puts z = -1 closer than z = 2.
    far.AddComponent<Card>();
    auto& near = GameObject::Create("near");
    near.transform().localPosition = {4, 0, -1};
    near.AddComponent<Card>();
    EXPECT_EQ(input.TapAtWorld({4, 0, 0}).object->name(), "near");
}

TEST_F(TapTest, TargetBoxTurnsAndScalesWithItsTransform) {
    Card& card = MakeCard("card", {0, 0, 0});  // 2 wide, 3 high
    // Moves the box half a unit up, so it now spans -1 to 1 across and -1 to 2 up.
    card.offset = {0, 0.5f};
    EXPECT_TRUE(card.ContainsWorldPoint({0, 1.9f}));
    EXPECT_FALSE(card.ContainsWorldPoint({1.5f, 0}));
    card.transform().localRotation = 90;  // now 3 wide, 2 high, offset turned to -x
    // The turn takes the offset to (-0.5, 0), so the box spans -2 to 1 across and -1 to 1 up.
    EXPECT_TRUE(card.ContainsWorldPoint({-1.9f, 0}));
    EXPECT_FALSE(card.ContainsWorldPoint({0, 1.5f}));
    card.transform().localRotation = 0;
    card.transform().localScale = {2, 2, 1};
    // Size and offset both double: the box reaches from -2 to 2 across and from -2 to 4 up.
    EXPECT_TRUE(card.ContainsWorldPoint({1.9f, 3.9f}));
    EXPECT_EQ(input.TapObject(card.gameObject()).target, &card);
    card.transform().localPosition = {6.5f, 0, 0};  // the screen ends at x = 5.4
    // The box still spans 4.5 to 8.5 and so is partly on screen, but the tap is aimed at the
    // centre, which is not.
    EXPECT_FALSE(input.TapObject(card.gameObject()));
}

TEST_F(TapTest, BlockedInputDeliversNoTapsButTheBackKeyStillWorks) {
    MakeCard("card", {0, 0, 0});
    int backs = 0;
    input.onBack.Subscribe([&] { ++backs; });
    input.BlockInput(true);
    EXPECT_FALSE(input.TapAtScreen(centre));
    // A press made while input is blocked is dropped and not kept for later, whereas the back key
    // in the same frame gets through.
    input.PushPointerDown(centre);
    input.PushBack();
    run.Frame();
    input.BlockInput(false);
    input.PushPointerUp(centre);  // its press was never seen
    run.Frame();
    input.PushPointerDown(centre);
    run.Frame();
    // This press was accepted, yet blocking before the release cancels it, so the card hears
    // nothing.
    input.BlockInput(true);  // locked while held
    input.PushPointerUp(centre);
    run.Frame();
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(backs, 1);
    input.BlockInput(false);
    // The cancelled press leaves nothing behind that would hold up a fresh tap.
    EXPECT_TRUE(input.TapAtScreen(centre));
}

TEST_F(TapTest, TargetDestroyedDuringThePressGetsNothing) {
    Card& card = MakeCard("card", {0, 0, 0});
    MakeCard("below", {0, 0, 0}, 0, -1);
    input.PushPointerDown(centre);
    run.Frame();
    GameObject::Destroy(card.gameObject());
    run.Frame();
    // The release now falls on the lower card, but that card did not receive the press, so it must
    // not take the tap over.
    input.PushPointerUp(centre);
    run.Frame();
    EXPECT_TRUE(taps.empty());
    input.TapAtScreen(centre);
    EXPECT_EQ(taps, std::vector<std::string>{"below"});
}

TEST_F(TapTest, TapObjectAimsAtTheCentreAndHitsWhatLiesOnTop) {
    Canvas& canvas = MakeCanvas(0);
    Button& button = MakeButton("button", canvas.transform(), {100, 1800}, {120, 80});
    input.TapObject(button.gameObject());
    // Its centre, (2, 2), is also covered by the next card, which spans 1.5 to 3.5 across and has
    // the higher order. The tap therefore goes to "above", although "below" was asked for.
    Card& below = MakeCard("below", {2, 2, 0}, 0, 0);
    MakeCard("above", {2.5f, 2, 0}, 0, 1);
    input.TapObject(below.gameObject());
    EXPECT_EQ(taps, (std::vector<std::string>{"button", "above"}));
    // An object with nothing to tap yields an empty hit, which converts to false.
    EXPECT_FALSE(input.TapObject(GameObject::Create("nothing")));
}

}  // namespace
