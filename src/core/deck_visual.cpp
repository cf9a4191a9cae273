/*
 * Shows a stock count as a stack of card backs and a counter. UpdateSwapsNumber derives the look
 * from a count, and draws end in it too; the number of backs it hides stays in _hiddenBacks and
 * sets how far the counter drops. It hides backs from index 0 up by switching their objects off.
 * The level-end tally works from the other end of the list with tweens, which are killed when the
 * component is destroyed.
 */
#include "core/deck_visual.h"

#include <string>

#include "core/sprite_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/tween.h"

namespace {
// Needs static lifetime, because getters return references to it.
const std::string kEmpty;
}

// Needs the list of backs filled. CardSwapped uses N() - spriteAnimationId as an index, which is 0
// after this call.
void DeckVisual::Setup() {
    spriteAnimationId = N();
}

void DeckVisual::SetBackVisible(int index, bool visible) {
    if (index < 0 || index >= N() || !cardsSpriteRenderers[index]) return;
    cardsSpriteRenderers[index]->gameObject().SetActive(visible);
}

Engine::Vector3 DeckVisual::TextAnchor() const {
    return swapTextPosition ? swapTextPosition->position() : Engine::Vector3::Zero();
}

void DeckVisual::UpdateTextPosition() {
    if (!swapsRemainingText) return;
    swapsRemainingText->transform().SetPosition(TextAnchor() -
                                                Engine::Vector3(0, swapTextDistance * _hiddenBacks, 0));
}

void DeckVisual::UpdateSwapsNumber(int s) {
    const int n = N();
    for (int i = 0; i < n; ++i) SetBackVisible(i, true);
    _hiddenBacks = 0;
    // A count of 3 with 10 backs hides 7, indexes 0 to 6, and lowers the counter by 7 * 0.25 =
    // 1.75. A negative count hides them all; 10 or more hides none.
    if (s < n) {
        _hiddenBacks = n - std::max(s, 0);
        for (int i = 0; i < _hiddenBacks; ++i) SetBackVisible(i, false);
    }
    UpdateTextPosition();
    if (swapsRemainingText) {
        swapsRemainingText->text = std::to_string(s);
        swapsRemainingText->SetEnabled(s != 0);
    }
}

void DeckVisual::CardSwapped(int s) {
    const int n = N();
    if (s != 0 && s < n) {
        ++_hiddenBacks;
        UpdateTextPosition();
        SetBackVisible(n - spriteAnimationId, false);
        spriteAnimationId = s;
    }
    // Recounts from s, so the result does not depend on the single step above.
    UpdateSwapsNumber(s);
}

// With 3 left of 10 the card starts at index 7, the first back UpdateSwapsNumber leaves visible.
// Counts outside 1 to n - 1 use index 0, and an empty stack gives the stock's own position.
Engine::Vector3 DeckVisual::SwapPosition(int s) const {
    const int n = N();
    const int index = (s > 0 && s < n) ? n - s : 0;
    if (index >= n || !cardsSpriteRenderers[index]) return transform().position();
    return cardsSpriteRenderers[index]->transform().position();
}

Engine::Transform* DeckVisual::GetHintTransform() const {
    // The backs go from the bottom of the list: the first one shown is the top. A stock shorter
    // than the stack hides some before the first draw, so no draw count tells which one it is.
    for (Engine::SpriteRenderer* back : cardsSpriteRenderers)
        if (back && back->gameObject().activeSelf()) return &back->transform();
    return nullptr;
}

void DeckVisual::ResetUI() {
    for (int i = 0; i < N(); ++i) SetBackVisible(i, true);
    _hiddenBacks = 0;
    if (swapsRemainingText) {
        swapsRemainingText->text = "52";
        swapsRemainingText->SetEnabled(true);
    }
}

void DeckVisual::TurnVisualOff() {
    for (int i = 0; i < N(); ++i) SetBackVisible(i, false);
    TextEnabled(false);
}

void DeckVisual::TextEnabled(bool enabled) {
    if (swapsRemainingText) swapsRemainingText->SetEnabled(enabled);
}

bool DeckVisual::textShown() const {
    return swapsRemainingText && swapsRemainingText->enabled();
}

const std::string& DeckVisual::counterText() const {
    return swapsRemainingText ? swapsRemainingText->text : kEmpty;
}

void DeckVisual::Undo(int s) {
    TextEnabled(false);
    if (s > 4) {
        if (N() > 0 && cardsSpriteRenderers[0])
            cardsSpriteRenderers[0]->sortingLayerID = SpriteLayers::UIOverlay;
        deckAnimatorTrigger = "Undo";
    }
}

void DeckVisual::UndoComplete(int s) {
    TextEnabled(true);
    if (N() < s && N() > 0 && cardsSpriteRenderers[0])
        cardsSpriteRenderers[0]->sortingLayerID = SpriteLayers::Deck;
}

void DeckVisual::SetNewSpriteLayer(int newLayerId) {
    for (auto* r : cardsSpriteRenderers)
        if (r) r->sortingLayerID = newLayerId;
}

// The list is empty until DeckAnimate first sizes it, so the index is checked against its size and
// not against N().
const std::string& DeckVisual::BackMaterial(int index) const {
    return index >= 0 && index < static_cast<int>(_backMaterials.size()) ? _backMaterials[index] : kEmpty;
}

void DeckVisual::DeckAnimate(int i, std::function<void(Engine::Vector3)> onStart) {
    const int n = N();
    if (i < n) TextEnabled(false);
    // Step 0 takes the last back: with 10 backs, i = 0 gives 9 and i = 9 gives 0. Steps past the
    // stack give a negative index and end here without calling onStart.
    const int index = n - 1 - i;
    if (index < 0 || index >= n || !cardsSpriteRenderers[index]) return;
    Engine::SpriteRenderer& back = *cardsSpriteRenderers[index];
    Engine::Transform& t = back.transform();
    // Captured before the tweens start, so the completion handler can put the back where it stood.
    const Engine::Vector3 rest = t.localPosition;
    const float alpha = back.GetAlpha();
    yTweens.resize(n);
    colorTweens.resize(n);
    _backMaterials.resize(n);
    _backMaterials[index] = additiveMaterial;
    if (onStart) onStart(t.position());
    constexpr float kSeconds = 0.5f, kRise = 2.f;
    colorTweens[index] = Engine::Tween::Fade(back, back.GetLifetime(), 0, kSeconds);
    yTweens[index] = Engine::Tween::LocalMoveY(t, rest.y + kRise, kSeconds)
                         .SetEase(Engine::Ease::InOutCubic)
                         .OnComplete(GetLifetime(), [this, &back, rest, alpha, index] {
                             // Hidden first, then given back its place, alpha and normal blend, so
                             // that it looks as before when it is next shown.
                             back.gameObject().SetActive(false);
                             back.transform().localPosition = rest;
                             back.SetAlpha(alpha);
                             _backMaterials[index].clear();
                         });
}

void DeckVisual::KillTweens() {
    for (auto& t : yTweens) t.Kill();
    for (auto& t : colorTweens) t.Kill();
}
