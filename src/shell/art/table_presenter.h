#pragma once
#include "platform/engine/draw_list.h"
#include "platform/engine/world.h"

namespace Art {

// Lays the game's table into each frame's draw list as it is collected: the table picture as the
// backdrop under everything, and a shadow under every card, falling further while the card flies
// on the swap layer. It follows the skeleton looks, so a card shows the shadow of what it shows.
class TablePresenter : public Engine::System {
public:
    TablePresenter();
    Engine::Phase phase() const override { return Engine::Phase::Late; }
    void Tick(float, float) override {}
    static void Present(Engine::DrawList& list);
};

// Makes the current world show the game's table, skeletons and shadows (the desktop game calls
// it once per world).
void ShowTable();

}  // namespace Art
