#pragma once
#include <functional>

#include "core/int_pair.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

// A gift hidden under two board cards; it is collected when both have left the board and
// flies to the goal counter.
class GoalGift : public Engine::Component {
public:
    static constexpr float FlightSeconds = 1.5f;
    static constexpr float EndScale = 0.11f;

    // Designer-set.
    Engine::SpriteRenderer* giftSpriteRenderer = nullptr;
    float defaultScale = 1.f;

    bool isOpened = false;
    int cardsOnTop = 2;
    IntPair cardsIDs;

    // Lies at `at` under the pair's cards (drawn just below the lower of the two).
    void Setup(IntPair pair, Engine::Vector3 at, int drawOrder);
    // Flies along a curve to `target`, shrinking, then hides; `done` runs when it has arrived.
    void Collect(Engine::Vector3 target, Engine::Vector2 bend, std::function<void()> done);
    // Back under its cards (a take-back returned one of them).
    void Uncollect();

protected:
    void OnDestroy() override { _flight.Kill(false); }

private:
    Engine::Tween _flight;
    Engine::Vector3 _restAt{};
};
