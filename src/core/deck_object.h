#pragma once

namespace Engine {
class Transform;
}
class SwapDeck;

// Builds the stock: the SwapDeck with its look (a stack of `backs` card backs and the counter)
// and its tap box. References to the pool, driver and slot are the scene's to wire.
SwapDeck& MakeDeckObject(Engine::Transform* parent, int backs = 10);
