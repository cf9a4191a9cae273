/*
 * Builds small scenes and checks what BuildDrawList makes of them: which sprites and interface
 * items are listed, in what order, and with what placement and colour. The fixture supplies the
 * screen, sorting layers and camera; Sprite adds one renderer, and Names flattens a list into
 * strings for comparison. Tests of the list call BuildDrawList directly, so scene edits must show
 * without a frame being run. The DrawListSystem version counter moves as frames run, so its test
 * steps them through HeadlessRunner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/draw_list_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/sorting_layers.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"

using namespace Engine;

namespace {

// The order matters: Default is layer 0, so the entry at index i gets layer value i + 1, and tests
// count on Card being 1 and Deck being last.
const char* const kGameLayers[] = {"Card", "SwapCard", "SwapUI", "SwapCardAnim", "UIOverlay", "Deck"};

// 1080 x 1920 screen showing 10.8 x 19.2 world units around the origin.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        Screen::SetResolution(1080, 1920);
        for (const char* name : kGameLayers) SortingLayers::Add(name);
        auto& cam = GameObject::Create("Main Camera").AddComponent<Camera>();
        // This is half the view height: 2 * 9.6 = 19.2 units, and 19.2 * 1080 / 1920 = 10.8 units
        // across.
        cam.orthographicSize = 9.6f;
        cam.transform().localPosition = {0, 0, -10};
    }
    // Uses the name for both the object and its sprite, since Names reports the sprite name. The
    // returned reference lets a test adjust the renderer before it builds the list.
    SpriteRenderer& Sprite(const std::string& name, const char* layer, int order, Vector3 pos = {}) {
        auto& obj = GameObject::Create(name);
        obj.transform().localPosition = pos;
        auto& s = obj.AddComponent<SpriteRenderer>();
        s.spriteName = name;
        s.SetSortingLayerName(layer);
        s.sortingOrder = order;
        return s;
    }
    // Sprites come before interface items whatever their layers, and a text item is reported by
    // its text.
    static std::vector<std::string> Names(const DrawList& list) {
        std::vector<std::string> out;
        for (const SpriteDraw& s : list.sprites) out.push_back(s.spriteName);
        for (const UIDraw& u : list.ui) out.push_back(u.kind == UIDraw::Kind::Text ? u.text : u.spriteName);
        return out;
    }
    // Has to stay above run, which is constructed from it.
    World world;
    HeadlessRunner run{world};
};

TEST_F(DrawListTest, LayersKeepTheirRegisteredOrder) {
    const std::vector<SortingLayer> layers = SortingLayers::layers();
    ASSERT_EQ(layers.size(), 7u);
    EXPECT_EQ(layers[0].name, "Default");
    EXPECT_EQ(layers[0].id, SortingLayers::DefaultID);
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(layers[i].name, kGameLayers[i - 1]);
        EXPECT_EQ(SortingLayers::GetLayerValueFromID(SortingLayers::NameToID(kGameLayers[i - 1])), i);
    }
    EXPECT_EQ(SortingLayers::Add("Card"), SortingLayers::NameToID("Card"));  // adding again changes nothing
    EXPECT_EQ(SortingLayers::layers().size(), 7u);

    Orvane::Services::LogCapture log;
    EXPECT_EQ(SortingLayers::NameToID("Cards"), SortingLayers::DefaultID);
    EXPECT_TRUE(log.Contains("Unknown sorting layer: Cards"));
    EXPECT_FALSE(SortingLayers::IsValid(99));
    // An unknown id has the same value as Default, so IsValid is needed to tell the two apart.
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(99), 0);
}

TEST_F(DrawListTest, SpritesDrawByLayerThenOrderThenCreation) {
    Sprite("deck", "Deck", -10);
    Sprite("card b", "Card", 5);
    Sprite("card c", "Card", 5);
    Sprite("card d", "Card", -1);
    Sprite("default", "Default", 100);
    Sprite("anim", "SwapCardAnim", 0);
    // Layer beats order: deck comes last despite -10 and default first despite 100. Within Card,
    // -1 precedes 5, and the two sprites tied at 5 keep the order they were made in.
    EXPECT_EQ(Names(BuildDrawList()),
              (std::vector<std::string>{"default", "card d", "card b", "card c", "anim", "deck"}));
}

TEST_F(DrawListTest, OnlyVisibleSpritesAreListed) {
    Sprite("shown", "Card", 0);
    Sprite("inactive", "Card", 0).gameObject().SetActive(false);
    Sprite("disabled", "Card", 0).SetEnabled(false);
    Sprite("transparent", "Card", 0).color.a = 0;
    Sprite("", "Card", 0);
    Sprite("off screen", "Card", 0, {8, 0, 0});  // the view ends at x = 5.4
    Sprite("edge", "Card", 0, {5.8f, 0, 0});     // half a unit still shows
    EXPECT_EQ(Names(BuildDrawList()), (std::vector<std::string>{"shown", "edge"}));
}

TEST_F(DrawListTest, SpritesCarryWorldPlacement) {
    auto& parent = GameObject::Create("board");
    parent.transform().localPosition = {1, 2, 0};
    parent.transform().localScale = {2, 2, 1};
    SpriteRenderer& s = Sprite("A_Hearts", "Card", 3);
    s.transform().SetParent(&parent.transform(), false);
    s.transform().localPosition = {1, 0, 0};
    s.transform().localScale = {-1, 1, 1};
    s.transform().localRotation = 15;
    s.size = {0.5f, 0.7f};
    s.color = Color::Hex(0xD0312D, 0.5f);
    const DrawList list = BuildDrawList();
    ASSERT_EQ(list.sprites.size(), 1u);
    const SpriteDraw& d = list.sprites[0];
    // The board's scale applies to the child's offset as well: 1 + 2 * 1 = 3. The size is doubled
    // from 0.5 x 0.7 to 1 x 1.4, and stays positive although the x scale is negative; the sign
    // comes out as flipX.
    EXPECT_EQ(d.position, (Vector3{3, 2, 0}));
    EXPECT_FLOAT_EQ(d.rotation, 15);
    EXPECT_FLOAT_EQ(d.size.x, 1);
    EXPECT_FLOAT_EQ(d.size.y, 1.4f);
    EXPECT_TRUE(d.flipX);
    EXPECT_EQ(d.color, Color::Hex(0xD0312D, 0.5f));
    EXPECT_EQ(d.layerValue, 1);
    EXPECT_EQ(d.sortingOrder, 3);
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.camera.visibleRect, (Rect{-5.4f, -9.6f, 10.8f, 19.2f}));
}

TEST_F(DrawListTest, InterfaceDrawsPerCanvasInHierarchyOrderWithGroupAlpha) {
    Screen::SetResolution(540, 960);
    auto makeCanvas = [](int order) -> GameObject& {
        auto& obj = GameObject::Create("canvas");
        obj.AddComponent<Canvas>().sortingOrder = order;
        obj.AddComponent<CanvasScaler>();  // 1080 x 1920 reference: scale 0.5
        return obj;
    };
    auto image = [](const char* name, Transform& parent) -> Image& {
        auto& img = GameObject::Create(name, &parent).AddComponent<Image>();
        img.spriteName = name;
        return img;
    };
    // Made before hud yet drawn after it, because the canvas sorting order of 10 outranks
    // creation.
    GameObject& popup = makeCanvas(10);
    GameObject& hud = makeCanvas(0);
    Image& panel = image("panel", popup.transform());
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& inner = image("inner", panel.transform());
    inner.color.a = 0.5f;
    // Has no graphic and adds no item of its own; its group cuts the alpha chain for the image
    // below it.
    auto& loose = GameObject::Create("loose", &inner.transform());
    loose.AddComponent<CanvasGroup>().ignoreParentGroups = true;
    image("own alpha", loose.transform());
    image("hud", hud.transform());
    auto& label = GameObject::Create("label", &hud.transform());
    auto& rt = label.AddComponent<RectTransform>();
    rt.sizeDelta = {200, 100};
    label.transform().localScale = {2, 2, 1};
    auto& text = label.AddComponent<Text>();
    text.text = "Level 12";
    text.fontSize = 40;

    const DrawList list = BuildDrawList();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"hud", "Level 12", "panel", "inner", "own alpha"}));
    ASSERT_EQ(list.ui.size(), 5u);
    // Group alpha multiplies down the tree: panel gets 0.5, inner gets 0.5 * 0.5 = 0.25, and the
    // image under loose is back at 1.
    EXPECT_FLOAT_EQ(list.ui[2].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.ui[3].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.ui[4].color.a, 1.f);
    EXPECT_EQ(list.ui[0].screenRect, (Rect{0, 0, 540, 960}));
    // Centred on the screen: (540 - 200) / 2 = 170 and (960 - 100) / 2 = 430.
    EXPECT_EQ(list.ui[1].screenRect, (Rect{170, 430, 200, 100}));  // 400 x 200 canvas units, halved
    EXPECT_FLOAT_EQ(list.ui[1].fontSizePixels, 40);  // doubled by its scale, halved by the canvas
    EXPECT_EQ(list.ui[2].canvasSortingOrder, 10);
}

TEST_F(DrawListTest, HiddenInterfaceIsLeftOutAndDisabledButtonsAreGreyed) {
    auto& canvas = GameObject::Create("canvas");
    canvas.AddComponent<Canvas>();
    auto& buttonObj = GameObject::Create("button", &canvas.transform());
    auto& button = buttonObj.AddComponent<Button>();
    auto& img = buttonObj.AddComponent<Image>();
    img.spriteName = "ButtonGreen";
    button.targetGraphic = &img;
    auto& bar = GameObject::Create("bar", &canvas.transform()).AddComponent<Image>();
    bar.spriteName = "Bar";
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0;
    auto& faded = GameObject::Create("faded", &canvas.transform());
    // Alpha 0 on the group hides the child although the child's own colour is untouched.
    faded.AddComponent<CanvasGroup>().alpha = 0;
    GameObject::Create("child", &faded.transform()).AddComponent<Image>().spriteName = "Hidden";
    GameObject::Create("empty", &canvas.transform()).AddComponent<Text>();

    EXPECT_EQ(Names(BuildDrawList()), std::vector<std::string>{"ButtonGreen"});
    EXPECT_EQ(BuildDrawList().ui[0].color, Color::White());
    button.interactable = false;
    bar.fillAmount = 0.4f;
    const DrawList list = BuildDrawList();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"ButtonGreen", "Bar"}));
    EXPECT_EQ(list.ui[0].color, button.disabledColor);
    EXPECT_FLOAT_EQ(list.ui[1].fillAmount, 0.4f);
}

TEST_F(DrawListTest, VersionMovesOnlyWhenSomethingVisibleChanges) {
    DrawListSystem& draw = DrawListSystem::Get();
    SpriteRenderer& card = Sprite("card", "Card", 0);
    SpriteRenderer& away = Sprite("away", "Card", 0, {20, 0, 0});
    // The first frame gives a baseline; the idle ones after it must leave the version alone.
    run.Frame();
    const auto first = draw.version();
    run.Frames(3);
    EXPECT_EQ(draw.version(), first);

    // Entries run in order on one scene and are not undone. The first two write fields directly,
    // so the system has to notice the difference itself. The sprite at x = 20 stays hidden even
    // after the screen turn, which widens the view to 19.2 * 1920 / 1080 = 34.1 units, about 17
    // either side.
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool visible;
    } changes[] = {
        {"transform field", [&] { card.transform().localPosition.x += 0.01f; }, true},
        {"renderer field", [&] { card.sortingOrder = 4; }, true},
        {"colour", [&] { card.SetAlpha(0.9f); }, true},
        {"off-screen move", [&] { away.transform().localPosition.y = 3; }, false},
        {"screen turn", [&] { Screen::SetResolution(1920, 1080); }, true},
        {"forced", [] { MarkDirty(); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const auto before = draw.version();
        c.apply();
        run.Frame();
        EXPECT_EQ(draw.version() != before, c.visible);
        if (c.visible) {
            EXPECT_EQ(draw.lastChangeFrame(), world.frameCount);
        }
        // A second, idle frame shows that one change moves the version by exactly one and not once
        // per frame.
        run.Frame();
        EXPECT_EQ(draw.version(), before + (c.visible ? 1 : 0));
    }
}

TEST_F(DrawListTest, OtherRenderersAddSpritesBeforeSorting) {
    Sprite("card", "Card", 0);
    // Subscribers add to the list before it is sorted: the leg is pushed after card but comes
    // first, as Default is layer 0 and Card is 1.
    DrawListSystem::Get().collecting.Subscribe([](DrawList& list) {
        SpriteDraw part;
        part.spriteName = "SpiderLeg";
        part.layerValue = SortingLayers::GetLayerValueFromName("Default");
        list.sprites.push_back(part);
    });
    EXPECT_EQ(Names(BuildDrawList()), (std::vector<std::string>{"SpiderLeg", "card"}));
}

}  // namespace
