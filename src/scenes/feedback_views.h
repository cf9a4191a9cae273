#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Engine {
class Canvas;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace Engine

class Boost;
class Card;
class CompletePopup;
class ComboPopup;
class GameBoard;
class LostPopup;
class StandInCoinsVFX;
class SwapDeck;

// The answers the table gives a player's taps and plays, drawn over what the game components
// keep: each view watches its component and animates the interface or world objects it owns.

// A booster's price reads as a price the player can pay (white) or cannot (grey).
class PriceTagView : public Engine::Component {
public:
    std::vector<Boost*> boosts;
    Engine::Color payable = Engine::Color::White(), unpayable = Engine::Color::Hex(0x8A93A6);
    void Update() override;
};

// A card that cannot be played shakes when tapped: a wrong card (the board plays its thud), and
// an open frozen card that does not fit (refused without a sound, so the thud is played here).
class WrongTapShake : public Engine::Component {
public:
    GameBoard* board = nullptr;
    float duration = 0.3f, strength = 0.12f;
    void Shake(Card& card);
    // Puts a shaking card back at rest at once (it is played, or the board is dealt again).
    void Stop(Card& card);

protected:
    void Start() override;

private:
    struct Shaking {
        Engine::Vector3 rest;
        Engine::Tween tween;
    };
    std::map<Card*, Shaking> _shaking;
};

// The "Combo!" burst: grows in, waits while its sparkles play, shrinks out turning.
class ComboPopupView : public Engine::Component {
public:
    ComboPopup* popup = nullptr;
    Engine::Transform* burst = nullptr;
    void Update() override;

private:
    int _seen = 0;
    bool _leaving = false;
    bool _turnLeft = false;
};

// Coins fly from where they were won to the coin counter.
class CoinFlightView : public Engine::Component {
public:
    StandInCoinsVFX* coins = nullptr;
    Engine::RectTransform* counter = nullptr;  // where they land
    Engine::Transform* layer = nullptr;        // an element spanning the screen they fly over
    int maxCoins = 5;
    float size = 26, stagger = 0.06f;
    void Update() override;

private:
    void Launch(Engine::Vector3 world, std::int32_t count, float seconds);
    std::size_t _seen = 0;
};

// The bomb's explosion: a burst that blooms and fades while the explosion object is shown.
class ExplosionView : public Engine::Component {
public:
    Engine::SpriteRenderer* burst = nullptr;
    float seconds = 0.5f;

protected:
    void OnEnable() override;
};

// The complete popup's stars pop in one by one after its slide, in step with their chimes, and
// its confetti falls.
class WinCelebration : public Engine::Component {
public:
    CompletePopup* popup = nullptr;
    Engine::RectTransform* confetti = nullptr;  // spans the screen
    float firstStarAt = 0.4f, starSpacing = 0.5f, popSeconds = 0.35f, confettiSeconds = 3.f;
    void Update() override;

private:
    void Celebrate();
    bool _shown = false;
};

// While the lost popup is up the swap pile goes with the stock (which the level driver hides), so
// no card peeks out under the dialog; it comes back when the dialog leaves.
class SwapPileUnderLostPopup : public Engine::Component {
public:
    LostPopup* popup = nullptr;
    SwapDeck* deck = nullptr;
    void Update() override;

private:
    std::vector<Card*> _hidden;
    bool _shown = false;
};
