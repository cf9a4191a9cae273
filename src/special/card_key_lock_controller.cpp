/*
 * Plays the key and lock overlays on a card's animated parts. Putting on a key or lock goes
 * through Show, which reveals the part, sets its skin and chains the arrival into a looping idle;
 * unlocking goes through Open, which plays the opening and then hides the part. The controller's
 * one piece of state is a pointer to the card's parts, and a card without them is ignored.
 */
#include "special/card_key_lock_controller.h"

#include "core/card_spine_anim.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/services/random_service.h"

namespace {
using Part = CardSpineAnim::Part;
}

// Lookups use at(), which throws for a colour that has no entry, so a new KeyLockColor needs its
// line here.
const std::map<KeyLockColor, std::string>& CardKeyLockController::skinsDict() {
    static const std::map<KeyLockColor, std::string> skins = {{KeyLockColor::Red, red},
                                                              {KeyLockColor::Green, green},
                                                              {KeyLockColor::Blue, blue},
                                                              {KeyLockColor::NoColor, ""}};
    return skins;
}

void CardKeyLockController::PutKey(const CardData& data) {
    Show(static_cast<int>(Part::Key), data.keyLockColor);
}

void CardKeyLockController::LockCard(const CardData& data) {
    Show(static_cast<int>(Part::Lock), data.keyLockColor);
}

void CardKeyLockController::UnlockVisualKey() {
    Open(static_cast<int>(Part::Key));
}

void CardKeyLockController::UnlockVisualLock() {
    Open(static_cast<int>(Part::Lock));
}

void CardKeyLockController::HideOverlays() {
    if (!_cardAnimations) return;
    _cardAnimations->SetPartVisible(Part::Key, false);
    _cardAnimations->SetPartVisible(Part::Lock, false);
}

void CardKeyLockController::Show(int index, KeyLockColor color) {
    const auto part = static_cast<Part>(index);
    Engine::SkeletonAnimation* anim = _cardAnimations ? _cardAnimations->Anim(part) : nullptr;
    if (!anim) return;
    _cardAnimations->SetPartVisible(part, true);
    const std::string& skin = skinsDict().at(color);
    anim->skeleton().SetSkin(skin);
    // The artwork of a coloured overlay is named after its kind and colour ("Key_Red").
    if (Engine::SpriteRenderer* mesh = _cardAnimations->Mesh(part); mesh && !skin.empty())
        mesh->spriteName = (part == Part::Key ? "Key_" : "Lock_") + skin;
    Engine::TrackEntry entry = anim->animationState().SetAnimation(0, inAnim, false);
    entry.OnComplete(anim->GetLifetime(), [anim] {
        Engine::TrackEntry idle = anim->animationState().SetAnimation(0, idleAnim, true);
        // Overlays side by side should not breathe in step.
        const std::int32_t length = static_cast<std::int32_t>(idle.AnimationEnd());
        // Starts the idle part-way in, within its first half. The end is cut to an integer and
        // halved as one: 5.5 gives 5, then Range(0, 2).
        idle.SetTrackTime(static_cast<float>(Orvane::Services::Random::Range(0, length / 2)));
    });
}

// The part stays visible until the opening has played. Open does not make a part visible, so one
// already hidden stays hidden throughout.
void CardKeyLockController::Open(int index) {
    const auto part = static_cast<Part>(index);
    Engine::SkeletonAnimation* anim = _cardAnimations ? _cardAnimations->Anim(part) : nullptr;
    if (!anim) return;
    CardSpineAnim* parts = _cardAnimations;
    Engine::TrackEntry entry = anim->animationState().SetAnimation(0, outAnim, false);
    // Captures the parts pointer instead of this: KeyLockManager calls through a temporary
    // controller, which is gone before the animation ends.
    entry.OnComplete(anim->GetLifetime(), [parts, part] { parts->SetPartVisible(part, false); });
}
