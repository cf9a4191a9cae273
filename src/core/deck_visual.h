#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Engine {
class SpriteRenderer;
class Text;
class Transform;
class GameObject;
}  // namespace Engine

// Kills the tweens a component runs.
class ITweenControll {
public:
    virtual void KillTweens() = 0;

protected:
    ~ITweenControll() = default;
};

// The stock's look: a small stack of card backs (index 0 the bottom) and a counter that moves
// down as backs are hidden.
class DeckVisual : public Engine::Component, public ITweenControll {
public:
    // Designer-set parts.
    Engine::GameObject* swapUICanvas = nullptr;
    Engine::Text* swapsRemainingText = nullptr;
    std::vector<Engine::SpriteRenderer*> cardsSpriteRenderers;
    int spriteAnimationId = 0;
    Engine::Transform* swapTextPosition = nullptr;  // the counter's anchor
    float swapTextDistance = 0.25f;                 // counter shift per hidden back
    std::string additiveMaterial = "Additive";      // the drawing side's blend for a rising back
    // The stock animator's last trigger ("Undo"), for the drawing side.
    std::string deckAnimatorTrigger;

    void Setup();
    void CardSwapped(int swapsRemaining);
    void UpdateSwapsNumber(int swapsRemaining);
    void UpdateTextPosition();
    // The top visible back: where the hint points. Null when none is on the stack.
    Engine::Transform* GetHintTransform() const;
    // Where a drawn card starts: the top visible back.
    Engine::Vector3 SwapPosition(int swapsRemaining) const;
    void ResetUI();
    void TurnVisualOff();
    void TextEnabled(bool enabled);
    void Undo(int swapsRemaining);
    void UndoComplete(int swapsRemaining);
    void SetNewSpriteLayer(int newLayerId);
    // The level-end tally: back N-1-i fades out rising; onStart gets its position.
    void DeckAnimate(int i, std::function<void(Engine::Vector3)> onStart);
    void KillTweens() override;

    int N() const { return static_cast<int>(cardsSpriteRenderers.size()); }
    int hiddenBacks() const { return _hiddenBacks; }
    bool textShown() const;
    // The blend a back is drawn with ("" normal, additiveMaterial while it rises).
    const std::string& BackMaterial(int index) const;
    const std::string& counterText() const;

protected:
    void OnDestroy() override { KillTweens(); }

private:
    void SetBackVisible(int index, bool visible);
    Engine::Vector3 TextAnchor() const;

    int _hiddenBacks = 0;
    std::vector<std::string> _backMaterials;
    std::vector<Engine::Tween> yTweens, colorTweens;  // one slot per card back
};
