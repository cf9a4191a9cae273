/*
 * Builds a still picture of a level out of world sprites and a canvas on top. BuildTablePreview
 * measures the spread of the card centres, and the camera, the stock pile and the swap card are
 * all placed from those bounds. BuildHud then lays out the bars in a 540 by 960 reference space,
 * independent of the card units. Sprite, Element, Img and Label are thin builders that return a
 * reference, so a caller can nest further children or change a field after creation.
 */
#include "app/game/table_preview.h"

#include <array>
#include <cmath>
#include <string>

#include "core/sprite_layers.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_scaler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sorting_layers.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"

namespace {

using namespace Engine;

constexpr std::array<const char*, 13> kRanks = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr std::array<const char*, 4> kSuits = {"Spades", "Hearts", "Diamonds", "Cross"};
constexpr Vector2 kCardSize{1.6f, 2.24f};

SpriteRenderer& Sprite(const std::string& name, Vector3 at, const std::string& sprite, Vector2 size, const char* layer,
                       int order, float rotation = 0) {
    GameObject& go = GameObject::Create(name);
    go.transform().localPosition = at;
    go.transform().localRotation = rotation;
    SpriteRenderer& s = go.AddComponent<SpriteRenderer>();
    s.spriteName = sprite;
    s.size = size;
    s.SetSortingLayerName(layer);
    s.sortingOrder = order;
    return s;
}

// An offset and a size relative to the anchors: callers stretch a child over its parent with
// anchors {0, 0} to {1, 1} and a zero size, and inset it with a negative one.
RectTransform& Element(Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                       Vector2 size) {
    RectTransform& rt = GameObject::Create("ui", &parent).AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// The component goes on the object that owns the rect, so the rect decides where the image lies.
Image& Img(RectTransform& rt, const std::string& sprite, Color c = Color::White()) {
    Image& img = rt.gameObject().AddComponent<Image>();
    img.spriteName = sprite;
    img.color = c;
    return img;
}

Text& Label(RectTransform& rt, const std::string& text, float size, bool bold, TextAnchor align = TextAnchor::MiddleCenter,
            Color c = Color::White()) {
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    t.alignment = align;
    t.color = c;
    return t;
}

std::string FaceFor(const CardData& card, int level) {
    unsigned h = static_cast<unsigned>(card.cardID * 7919 + level * 104729 + 17);
    return std::string(kRanks[h % 13]) + "_" + kSuits[(h / 13) % 4];
}

// Only the level number and the stock count come from the arguments; the coins, score, star
// progress, boosters and combo are fixed samples. levelIndex is 0-based and shown plus one.
void BuildHud(int levelIndex, int stock) {
    GameObject& canvasObject = GameObject::Create("HUD");
    canvasObject.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {540, 960};
    scaler.matchWidthOrHeight = 0.5f;
    Transform& root = canvasObject.transform();

    RectTransform& top = Element(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 132});
    Img(top, "TopBar");
    RectTransform& level = Element(top.transform(), {0, 1}, {0, 1}, {0, 1}, {14, -14}, {100, 44});
    Img(level, "Pill");
    Label(Element(level.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Level " + std::to_string(levelIndex + 1),
          19, true);
    RectTransform& coins = Element(top.transform(), {1, 1}, {1, 1}, {1, 1}, {-14, -14}, {112, 44});
    Img(coins, "Pill");
    Img(Element(coins.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {4, 0}, {36, 36}), "Coin").preserveAspect = true;
    // The shift of 18 and the inset of 40 leave a text box from 38 to 110 in the 112 wide pill, to
    // the right of the coin that covers 4 to 40.
    Label(Element(coins.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {18, 0}, {-40, 0}), "1.2k", 19, true);
    RectTransform& bar = Element(top.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {250, 30});
    Img(bar, "ScoreBarBack");
    Image& fill = Img(Element(bar.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "ScoreBarFill");
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.42f;
    // The marks sit at their share of the 250 wide bar: 100, 175, and 238 for the last, which is
    // pulled in by 12. The 0.42 in the test repeats fillAmount, so both must change together; here
    // just the first mark is lit.
    for (float at : {0.4f, 0.7f, 1.0f}) {
        Img(Element(bar.transform(), {at, 0.5f}, {at, 0.5f}, {0.5f, 0.5f}, {at >= 1 ? -12.f : 0.f, 0}, {30, 30}),
            at < 0.42f ? "StarMark_Lit" : "StarMark");
    }
    Label(Element(top.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -56}, {200, 30}), "1 240", 20, true);

    RectTransform& bottom = Element(root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120});
    Img(bottom, "BottomBar");
    const std::array<const char*, 4> boosters = {"Icon_Undo", "Icon_Joker", "Icon_Bomb", "Icon_Unfreeze"};
    for (size_t i = 0; i < boosters.size(); ++i) {
        // Centres four equal columns: 0.125, 0.375, 0.625 and 0.875 of the width.
        float x = (i + 0.5f) / boosters.size();
        RectTransform& b = Element(bottom.transform(), {x, 0}, {x, 0}, {0.5f, 0}, {0, 18}, {70, 70});
        Img(b, "RoundButton_Secondary");
        Img(Element(b.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {-14, -14}), boosters[i]);
        // Shows both button states: the first and third carry a count (1 and 3), the second and
        // fourth a price.
        if (i % 2 == 0) {
            RectTransform& badge = Element(b.transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {28, 28});
            Img(badge, "Badge");
            Label(Element(badge.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), std::to_string(i + 1), 15, true);
        } else {
            RectTransform& tag = Element(b.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, -2}, {66, 24});
            Img(tag, "PriceTag");
            Label(Element(tag.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {9, 0}, {-18, 0}), "90", 14, true);
        }
    }
    RectTransform& badge = Element(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-72, 272}, {34, 34});
    Img(badge, "Badge_Blue");
    Label(Element(badge.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), std::to_string(stock), 16, true);
    for (int i = 0; i < 5; ++i) {
        Img(Element(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {30.f + i * 24.f, 300}, {22, 22}),
            i < 2 ? "ComboArrow_Lit" : "ComboArrow");
    }
}

}  // namespace

void BuildTablePreview(const LevelDefinition& level, int levelIndex) {
    // Registered first, since Sprite chooses its sorting layer by name.
    SpriteLayers::AddGameLayers();
    // Fit the layout with room for the stock row under it and the bar over it.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The bounds start at zero, so the origin always lies inside them and a level without cards
    // still gives a usable camera. They hold card centres, not edges.
    for (const CardData& c : level.cards) {
        minX = std::min(minX, c.position.x), maxX = std::max(maxX, c.position.x);
        minY = std::min(minY, c.position.y), maxY = std::max(maxY, c.position.y);
    }
    GameObject& cam = GameObject::Create("Main Camera");
    Camera& camera = cam.AddComponent<Camera>();
    camera.isMain = true;
    // From the outermost centre, 0.9 of a card is 1.44 units: half a card (0.8) and a margin of
    // 0.64.
    const float halfWidth = (maxX - minX) / 2 + kCardSize.x * 0.9f;
    // The orthographic size is half the visible height, so the half width is converted by the
    // portrait ratio and the larger need wins. A spread of 6 by 4 gives max(8.5, 7.89) = 8.5; 8 by
    // 4 gives max(8.5, 9.67) = 9.67.
    camera.orthographicSize = std::max((maxY - minY) / 2 + 6.5f, halfWidth * 960.f / 540.f);
    // Looking 2.3 below the middle moves the layout up the screen and frees room for the stock
    // row.
    cam.transform().localPosition = {(minX + maxX) / 2, (minY + maxY) / 2 - 2.3f, -10};
    // The card id is also the sorting order, so a higher id is drawn over a lower one.
    for (const CardData& c : level.cards) {
        Sprite("card " + std::to_string(c.cardID), c.position, c.isCardOpen ? FaceFor(c, levelIndex) : "CardBack", kCardSize,
               "Card", c.cardID, c.rotation);
    }
    // 3.92 units below the lowest card centre, which leaves 1.68 between the edges of upright
    // cards.
    const float rowY = minY - kCardSize.y * 1.75f;
    const float midX = (minX + maxX) / 2;
    for (int i = 0; i < 3; ++i) {
        Sprite("stock", {midX - 1.4f - i * 0.09f, rowY + i * 0.07f, 0}, "CardBack", kCardSize, "Deck", i);
    }
    Sprite("swap", {midX + 1.2f, rowY, 0}, "7_Hearts", kCardSize, "SwapCard", 0);
    // One swap card already lies face up beside the pile, so the badge counts one less.
    BuildHud(levelIndex, level.TotalSwaps() - 1);
}
