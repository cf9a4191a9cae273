/*
 * Builds the stock as one game object with its card logic, its look, a counter and a tap box.
 * Backs are appended bottom first, and DeckVisual indexes them in that order. DeckVisual::Setup
 * reads the length of that list, so it belongs after this build.
 */
#include "core/deck_object.h"

#include <string>

#include "core/card_object.h"
#include "core/deck_visual.h"
#include "core/sprite_layers.h"
#include "core/swap_deck.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/tap_target.h"
#include "platform/engine/text.h"

namespace {
constexpr float kBackStep = 0.03f;  // each back sits a little higher than the one below
}

SwapDeck& MakeDeckObject(Engine::Transform* parent, int backs) {
    Engine::GameObject& obj = Engine::GameObject::Create("deck", parent);
    auto& deck = obj.AddComponent<SwapDeck>();
    auto& visual = obj.AddComponent<DeckVisual>();
    deck.deckVisual = &visual;
    for (int i = 0; i < backs; ++i) {
        auto& back = Engine::GameObject::Create("back" + std::to_string(i), &obj.transform());
        back.transform().localPosition = {0, kBackStep * i, 0};
        auto& sprite = back.AddComponent<Engine::SpriteRenderer>();
        sprite.spriteName = "CardBack";
        sprite.size = CardWorldSize;
        sprite.sortingLayerID = SpriteLayers::Deck;
        sprite.sortingOrder = i;
        visual.cardsSpriteRenderers.push_back(&sprite);
    }
    auto& anchor = Engine::GameObject::Create("counterAnchor", &obj.transform());
    // With 10 backs the anchor stands 10 * 0.03 + 0.3 = 0.6 above the bottom card's upper edge.
    anchor.transform().localPosition = {0, CardWorldSize.y / 2 + kBackStep * backs + 0.3f, 0};
    visual.swapTextPosition = &anchor.transform();
    visual.swapsRemainingText =
        &Engine::GameObject::Create("counter", &obj.transform()).AddComponent<Engine::Text>();

    auto& tap = obj.AddComponent<Engine::TapTarget>();
    tap.size = {CardWorldSize.x, CardWorldSize.y + kBackStep * backs};
    // Shifting by half the added height keeps the box's lower edge on the bottom card: 10 backs
    // add 0.3 and move the centre up 0.15.
    tap.offset = {0, kBackStep * backs / 2};
    // back() is undefined on an empty list, hence the check.
    if (backs > 0) tap.sortingRenderer = visual.cardsSpriteRenderers.back();
    return deck;
}
