/*
 * Looks up an animation's name in animData and starts it on the matching part. The enum type of
 * the overload picks the part: card, ice or spiderweb. All three end in Play, which hands
 * onComplete to the started track or runs it itself.
 */
#include "core/card_animator.h"

#include "core/card_spine_anim.h"
#include "platform/engine/skeleton_animation.h"

void CardAnimator::PlayAnimation(CardAnimation anim, std::function<void()> onComplete, bool loop) {
    Play(static_cast<int>(CardSpineAnim::Part::Card), _parts->animData->Name(anim), std::move(onComplete),
         loop);
}

void CardAnimator::PlayAnimation(FreezeAnimaton anim, std::function<void()> onComplete, bool loop) {
    Play(static_cast<int>(CardSpineAnim::Part::Ice), _parts->animData->Name(anim), std::move(onComplete),
         loop);
}

void CardAnimator::PlayAnimation(SpiderwebAnimation anim, std::function<void()> onComplete, bool loop) {
    Play(static_cast<int>(CardSpineAnim::Part::Spiderweb), _parts->animData->Name(anim),
         std::move(onComplete), loop);
}

void CardAnimator::Play(int part, const std::string& name, std::function<void()> onComplete, bool loop) {
    auto* skeleton = _parts ? _parts->Anim(static_cast<CardSpineAnim::Part>(part)) : nullptr;
    if (!skeleton) {
        // A part without a skeleton counts as finished at once, so work waiting on the animation
        // still happens. Callers must expect onComplete to run before PlayAnimation returns.
        if (onComplete) onComplete();
        return;
    }
    Engine::TrackEntry entry = skeleton->animationState().SetAnimation(0, name, loop);
    if (onComplete) entry.OnComplete(skeleton->GetLifetime(), std::move(onComplete));
}
