#pragma once
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/fadeable.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"
#include "platform/engine/sorting_layers.h"

namespace Engine {

// Draws a named sprite centred on its object, `size` world units large before the transform's
// scale. Sprites are drawn by sorting layer, then sortingOrder, then creation order.
class SpriteRenderer : public Component, public Fadeable {
public:
    std::string spriteName;  // "A_Hearts", "Joker", "CardBack", ...
    Color color = Color::White();
    Vector2 size{1, 1};
    int sortingLayerID = SortingLayers::DefaultID;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    std::string sortingLayerName() const { return SortingLayers::IDToName(sortingLayerID); }
    void SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayers::NameToID(name); }

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // The axis-aligned world box around the drawn sprite (rotation and scale included).
    Rect bounds() const;
    // Position in the drawing order among all sprites, for comparisons.
    int layerValue() const { return SortingLayers::GetLayerValueFromID(sortingLayerID); }

private:
    RegistryEntry<SpriteRenderer> entry_{this};
};

}  // namespace Engine
