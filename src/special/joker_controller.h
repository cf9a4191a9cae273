#pragma once
#include "platform/engine/math.h"
#include "platform/engine/tween.h"
#include "special/boost.h"

class CardPool;
class RaysSpinner;
class IMoveHistory;
class SwapDeck;
namespace Engine {
class Transform;
}

// Turns the open swap card into a joker that fits any board card: a joker card flies from the
// button along a curve onto the swap pile.
class JokerController : public Boost {
public:
    static constexpr float FlightSeconds = 0.75f;
    static constexpr float RaysTurnSeconds = 5.f;

    // Designer-set.
    std::string jokerSound = "jokerSound";
    Engine::GameObject* buttonParticles = nullptr;
    RaysSpinner* raysImage = nullptr;
    Engine::Transform* spawnPoint = nullptr;  // the button's place in the world
    Engine::Vector3 A{-2, 4, 0};              // the flight's control points
    Engine::Vector3 B{2, 4, 0};
    CardPool* cardPool = nullptr;
    SwapDeck* deck = nullptr;
    IMoveHistory* undoController = nullptr;

    void UseBoost() override;
    void SetStatus(bool isEnabled) override;
    bool RaysTurning() const;

protected:
    void Start() override;

private:
    void StartRays();
    void StopRays();
};
