#pragma once
#include <string>

#include "platform/engine/component.h"

// Resolves the game scene's six drawing-layer names once, when created; the ids are static so
// every card and the deck read them without a reference.
class SpriteLayers : public Engine::Component {
public:
    // Designer-set layer names.
    std::string cardLayer = "Card";
    std::string swapCardLayer = "SwapCard";
    std::string swapUILayer = "SwapUI";
    std::string swapCardAnimLayer = "SwapCardAnim";
    std::string uiOverlayLayer = "UIOverlay";
    std::string deckLayer = "Deck";

    static inline thread_local int Card = 0;          // board cards
    static inline thread_local int SwapCard = 0;      // the swap pile
    static inline thread_local int SwapUI = 0;        // the swap pile's interface
    static inline thread_local int SwapCardAnim = 0;  // a card in flight to the swap pile
    static inline thread_local int UIOverlay = 0;     // over the interface
    static inline thread_local int Deck = 0;          // the stock

    // Adds the six default layers to the world's drawing order, bottom to top (start-up).
    static void AddGameLayers();

protected:
    void Awake() override;
};
