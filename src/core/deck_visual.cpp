#include "core/deck_visual.h"

#include <string>

#include "core/sprite_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"

namespace {
const std::string kEmpty;
}

void DeckVisual::Setup() { spriteAnimationId = N(); }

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
    UpdateSwapsNumber(s);
}

Engine::Vector3 DeckVisual::SwapPosition(int s) const {
    const int n = N();
    const int index = (s > 0 && s < n) ? n - s : 0;
    if (index >= n || !cardsSpriteRenderers[index]) return transform().position();
    return cardsSpriteRenderers[index]->transform().position();
}

Engine::Transform* DeckVisual::GetHintTransform() const {
    const int index = N() - spriteAnimationId;
    if (index < 0 || index >= N() || !cardsSpriteRenderers[index]) return nullptr;
    return &cardsSpriteRenderers[index]->transform();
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

bool DeckVisual::textShown() const { return swapsRemainingText && swapsRemainingText->enabled(); }

const std::string& DeckVisual::counterText() const { return swapsRemainingText ? swapsRemainingText->text : kEmpty; }

void DeckVisual::Undo(int s) {
    TextEnabled(false);
    if (s > 4) {
        if (N() > 0 && cardsSpriteRenderers[0]) cardsSpriteRenderers[0]->sortingLayerID = SpriteLayers::UIOverlay;
        deckAnimatorTrigger = "Undo";
    }
}

void DeckVisual::UndoComplete(int s) {
    TextEnabled(true);
    if (N() < s && N() > 0 && cardsSpriteRenderers[0]) cardsSpriteRenderers[0]->sortingLayerID = SpriteLayers::Deck;
}

void DeckVisual::SetNewSpriteLayer(int newLayerId) {
    for (auto* r : cardsSpriteRenderers)
        if (r) r->sortingLayerID = newLayerId;
}

void DeckVisual::DeckAnimate(int i, std::function<void(Engine::Vector3)> onStart) {
    (void)i;
    (void)onStart;
}

void DeckVisual::KillTweens() {
    auto kills = std::move(_killTweens);
    _killTweens.clear();
    for (auto& k : kills) k();
}
