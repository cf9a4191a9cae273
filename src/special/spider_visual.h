#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

enum class SpiderAnimation : std::int32_t { Show = 0, Hide = 1, Idle = 2, Action = 3, Touch = 4 };

// The spider above the board: it climbs in, rests, spins, reacts to a touch and leaves. Each
// named animation is a short tween of the spider's picture; the controller decides when.
class SpiderVisual : public Engine::Component {
public:
    // Designer-set.
    Engine::GameObject* spider = nullptr;
    Engine::Vector2 offest{4.2f, 3.6f};  // the spider's height above the board: portrait x, landscape y
    Engine::Button* spiderButton = nullptr;
    std::string actionClip = "spiderAction";
    std::string touchClip = "spiderTouch";

    static const std::map<SpiderAnimation, std::string>& AnimationNames();
    static float Duration(SpiderAnimation anim);

    SpiderAnimation currentAnim = SpiderAnimation::Hide;
    bool shown() const { return _shown; }
    // The animation's name while the spider is shown ("2.Idle"), else empty.
    std::string Playing() const;

    void PlayAnimation(SpiderAnimation anim, bool loop, std::function<void()> onComplete = {});
    void SetVisual(bool status);
    // Gone at once: Hide jumped to its end.
    void ResetVisual();
    void TouchAction();
    void PlayActionSound();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pose(SpiderAnimation anim);

    Engine::Tween _tween;
    bool _shown = false;
};
