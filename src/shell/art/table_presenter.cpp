#include "shell/art/table_presenter.h"

#include <vector>

#include "platform/engine/draw_list_system.h"
#include "platform/engine/sorting_layers.h"
#include "shell/art/catalog.h"
#include "shell/art/skeleton_presenter.h"

namespace Art {

namespace {

// The layer a card is on while it flies to the swap pile; -1 when the world has none.
int FlightLayerValue() {
    for (const Engine::SortingLayer& l : Engine::SortingLayers::layers())
        if (l.name == "SwapCardAnim") return l.value;
    return -1;
}

// A lifted card's shadow falls further away, larger and softer. Offsets are shares of the card's
// width on screen; `pixelAspect` turns the screen's downward offset into world units.
Engine::SpriteDraw ShadowOf(const Engine::SpriteDraw& card, bool flying, float pixelAspect) {
    const float drop = flying ? 0.11f : 0.035f, grow = flying ? 1.06f : 1.f, alpha = flying ? 0.38f : 0.6f;
    Engine::SpriteDraw shadow = card;
    shadow.spriteName = "CardShadow";
    shadow.size = {card.size.x * grow, card.size.y * grow};
    shadow.position.x += flying ? 0.05f * card.size.x : 0.f;
    shadow.position.y -= drop * card.size.x * pixelAspect;
    shadow.color = {1, 1, 1, alpha * card.color.a};
    shadow.flipX = shadow.flipY = false;
    return shadow;
}

void AddBackdrop(Engine::DrawList& list) {
    if (list.screenWidth <= 0 || list.screenHeight <= 0) return;
    Engine::UIDraw table;
    table.kind = Engine::UIDraw::Kind::Image;
    table.screenRect = {0, 0, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight)};
    table.spriteName = "Table";
    table.color = Engine::Color::White();
    list.backdrop.push_back(table);
}

void AddCardShadows(Engine::DrawList& list) {
    const Engine::Rect& vr = list.camera.visibleRect;
    if (!list.hasCamera || vr.width <= 0 || vr.height <= 0 || list.screenHeight <= 0) return;
    const float pixelAspect = (list.screenWidth / vr.width) / (list.screenHeight / vr.height);
    const int flight = FlightLayerValue();
    std::vector<Engine::SpriteDraw> sprites;
    sprites.reserve(list.sprites.size() * 2);
    for (Engine::SpriteDraw& s : list.sprites) {
        // Right before its card with the card's layer and order: the sort keeps it there.
        if (IsCardSprite(s.spriteName)) sprites.push_back(ShadowOf(s, s.layerValue == flight, pixelAspect));
        sprites.push_back(std::move(s));
    }
    list.sprites = std::move(sprites);
}

}  // namespace

TablePresenter::TablePresenter() {
    Engine::DrawListSystem::Get().collecting.Subscribe([](Engine::DrawList& list) { Present(list); });
}

void TablePresenter::Present(Engine::DrawList& list) {
    AddBackdrop(list);
    AddCardShadows(list);
}

void ShowTable() {
    ShowSkeletons();  // first: the shadows follow the looks it gives the cards
    Engine::World::Current().GetSystem<TablePresenter>();
}

}  // namespace Art
