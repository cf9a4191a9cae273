#pragma once
#include "core/swap_deck.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

class GameManager;
namespace Engine {
class Transform;
}

// Shakes a playable card (or the stock) when the player has been idle, and notices when a draw
// passed over a playable card.
class HintManager : public Engine::Component {
public:
    static constexpr float BeginnerHintDelay = 2.5f;
    static constexpr int BeginnerLastLevel = 5;  // highest unlocked level that still gets quick hints

    Engine::Event<> OnCardMissed;
    float hintDelay = 8;  // designer-set idle time before a hint
    // Game time from which idleness is measured.
    static inline thread_local float LastHintTime = 0;
    bool cardMissed = false;             // consumed by the level driver right after the draw
    GameManager* gameManager = nullptr;  // designer-set
    // The undo button's press (null until undo exists): stops a running hint.
    Engine::Event<>* undoPressed = nullptr;

    void ShowHint();
    void HintDoTween(Engine::Transform& hintCardTransform);
    void StopHint();
    void OnCardMiss();

    bool IsHinting() const { return _hintTweener.IsActive(); }
    Engine::Transform* hintTarget() const { return _target; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnCardSwapStarted(SwapDeck::SwapType swapType);

    Engine::Tween _hintTweener;
    float _cardRotation = 0;
    Engine::Vector3 _cardPosition{};
    Engine::Transform* _target = nullptr;
};
