/*
 * Gathers what one frame shows from the current world into plain data. BuildDrawList fills the
 * camera view first, then collects the sprites inside it, raises the collecting event so that
 * subscribers can add their own, and sorts after that, so added sprites are ordered together with
 * the collected ones. Interface elements are not sorted here: their order is that of the canvases
 * and of the walk through each tree. Names, texts and colours are copied, so two lists can be
 * compared by value.
 */
#include "platform/engine/draw_list.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_list_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui_tree.h"

namespace Engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Touching edges count as overlap: spans 0..10 and 10..20 overlap, so a sprite right at the view's
// border is kept.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

void CollectSprites(const CameraView& view, std::vector<SpriteDraw>& out) {
    for (const SpriteRenderer* s : Registry<SpriteRenderer>::Current().items()) {
        if (!s->isActiveAndEnabled() || s->spriteName.empty() || s->color.a <= 0) continue;
        const Transform& t = s->transform();
        const Vector3 scale = t.lossyScale();
        const Vector2 size{std::fabs(s->size.x * scale.x), std::fabs(s->size.y * scale.y)};
        if (size.x <= 0 || size.y <= 0 || !Overlaps(s->bounds(), view.visibleRect)) continue;
        // A negative scale mirrors the sprite. The size above drops the sign, so it goes into the
        // flips here: flipX with scale.x = -1 cancels out to unflipped.
        out.push_back({s->spriteName, t.position(), t.rotation(), size, s->color, s->flipX != (scale.x < 0),
                       s->flipY != (scale.y < 0), s->layerValue(), s->sortingOrder});
    }
}

void SortSprites(std::vector<SpriteDraw>& sprites) {
    // Layer comes before order: layer 1, order 5 is drawn below layer 2, order 0. Ties keep the
    // order they were added in, which an unstable sort would not promise.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        return std::pair(a.layerValue, a.sortingOrder) < std::pair(b.layerValue, b.sortingOrder);
    });
}

// Fills what images and texts share. Canvas units become pixels through scale: a width of 100 at
// scale 2 gives 200. Without a RectTransform the pivot stays at the centre.
UIDraw Base(const UINode& node, const Graphic& g, float scale, Color tint, int canvasOrder) {
    UIDraw d;
    d.canvasSortingOrder = canvasOrder;
    d.screenRect = {node.rect.x * scale, node.rect.y * scale, node.rect.width * scale,
                    node.rect.height * scale};
    if (const RectTransform* rt = g.rectTransform()) d.pivot = rt->pivot;
    d.rotation = node.rotation;
    d.color = Multiply(g.color, tint);
    d.color.a *= node.alpha;
    return d;
}

void EmitGraphic(const UINode& node, const Graphic& g, float scale, Color tint, int canvasOrder,
                 std::vector<UIDraw>& out) {
    if (!g.isActiveAndEnabled() || node.rect.width <= 0 || node.rect.height <= 0) return;
    UIDraw d = Base(node, g, scale, tint, canvasOrder);
    // Tested after the tint and the node's alpha are multiplied in, so graphics in a fully faded
    // group are dropped too.
    if (d.color.a <= 0) return;
    if (const auto* img = dynamic_cast<const Image*>(&g)) {
        if (img->filled() <= 0) return;
        d.kind = UIDraw::Kind::Image;
        d.spriteName = img->spriteName;
        d.imageType = img->type;
        d.fillMethod = img->fillMethod;
        d.fillOrigin = img->fillOrigin;
        d.fillAmount = img->filled();
        d.preserveAspect = img->preserveAspect;
    } else if (const auto* txt = dynamic_cast<const Text*>(&g)) {
        if (txt->text.empty()) return;
        d.kind = UIDraw::Kind::Text;
        d.text = txt->text;
        d.font = txt->font;
        // The size follows the node's vertical scale: 20 at canvas scale 2 and node scale 0.5
        // gives 20 pixels. The absolute value keeps mirrored text from getting a negative size.
        d.fontSizePixels = txt->fontSize * scale * std::fabs(node.scale.y);
        d.alignment = txt->alignment;
        d.bold = txt->bold;
    } else {
        return;
    }
    out.push_back(std::move(d));
}

void CollectCanvas(const Canvas& canvas, std::vector<UIDraw>& out) {
    const float scale = canvas.scaleFactor();
    // Graphics shown greyed because the control they belong to cannot be used.
    std::vector<std::pair<const Graphic*, Color>> tints;
    // Emptied for each node, while tints lasts for the whole walk, since a control may target a
    // graphic on a node visited later.
    std::vector<const Graphic*> graphics;
    UITree::Walk(canvas, [&](const UINode& node) {
        graphics.clear();
        for (const auto& c : node.object->components()) {
            if (typeid(*c) == typeid(RectTransform)) continue;  // the common case, cheaply
            if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
                graphics.push_back(g);
            } else if (const auto* sel = dynamic_cast<const Selectable*>(c.get());
                       sel && sel->targetGraphic && sel->isActiveAndEnabled() &&
                       !(sel->interactable && node.interactable)) {
                tints.emplace_back(sel->targetGraphic, sel->disabledColor);
            }
        }
        // Runs after the node's components have all been looked at, so a control listed behind its
        // own graphic still tints it. If several controls target one graphic, the last tint wins.
        for (const Graphic* g : graphics) {
            Color tint = Color::White();
            for (const auto& [graphic, color] : tints)
                if (graphic == g) tint = color;
            EmitGraphic(node, *g, scale, tint, canvas.sortingOrder, out);
        }
    });
}

}  // namespace

// Clearing the vectors keeps their capacity, so a list that is rebuilt every frame need not
// allocate them afresh.
void DrawList::Clear() {
    screenWidth = screenHeight = 0;
    hasCamera = false;
    camera = {};
    backdrop.clear();
    sprites.clear();
    ui.clear();
}

void BuildDrawList(DrawList& out) {
    out.Clear();
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    if (const Camera* cam = Camera::main()) {
        out.hasCamera = true;
        out.camera = {cam->transform().position(), cam->orthographicSize, cam->aspect(), cam->backgroundColor,
                      cam->visibleWorldRect()};
        CollectSprites(out.camera, out.sprites);
    }
    // Raised even without a camera, in which case subscribers see hasCamera false and a default
    // view.
    if (DrawListSystem* sys = World::Current().FindSystem<DrawListSystem>()) sys->collecting.Raise(out);
    SortSprites(out.sprites);
    for (const Canvas* c : UITree::CanvasesInDrawOrder()) CollectCanvas(*c, out.ui);
}

DrawList BuildDrawList() {
    DrawList list;
    BuildDrawList(list);
    return list;
}

}  // namespace Engine
