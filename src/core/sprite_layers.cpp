/*
 * Registers the six default layer names in drawing order and fills the static ids from the
 * designer-set names.
 */
#include "core/sprite_layers.h"

#include "platform/engine/sorting_layers.h"

void SpriteLayers::AddGameLayers() {
    for (const char* name : {"Deck", "Card", "SwapCard", "SwapUI", "SwapCardAnim", "UIOverlay"})
        Engine::SortingLayers::Add(name);
}

// Until the first run all six ids read 0.
void SpriteLayers::Awake() {
    using Engine::SortingLayers;
    Card = SortingLayers::NameToID(cardLayer);
    SwapCard = SortingLayers::NameToID(swapCardLayer);
    SwapUI = SortingLayers::NameToID(swapUILayer);
    SwapCardAnim = SortingLayers::NameToID(swapCardAnimLayer);
    UIOverlay = SortingLayers::NameToID(uiOverlayLayer);
    Deck = SortingLayers::NameToID(deckLayer);
}
