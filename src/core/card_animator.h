#pragma once
#include <functional>

#include "core/card_anim_data.h"

class CardSpineAnim;

// Plays the named animations of a card's parts on track 0 and calls an optional action when
// the animation completes.
class CardAnimator {
public:
    explicit CardAnimator(CardSpineAnim* parts) : _parts(parts) {}

    void PlayAnimation(CardAnimation anim, std::function<void()> onComplete, bool loop);
    void PlayAnimation(FreezeAnimaton anim, std::function<void()> onComplete, bool loop);
    void PlayAnimation(SpiderwebAnimation anim, std::function<void()> onComplete, bool loop);

private:
    void Play(int part, const std::string& name, std::function<void()> onComplete, bool loop);
    CardSpineAnim* _parts;
};
