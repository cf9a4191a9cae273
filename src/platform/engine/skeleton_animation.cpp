#include "platform/engine/skeleton_animation.h"

#include "platform/engine/tween_manager.h"
#include "platform/services/log.h"

namespace Engine {

SkeletonAnimation::SkeletonAnimation() {
    // The tween manager too: a system made while a later phase ticks would shift that phase's
    // systems and tick one of them twice, and completion callbacks often start the first tween.
    World& world = World::Current();
    world.GetSystem<TweenManager>();
    world.GetSystem<AnimationSystem>();
}

SkeletonAnimation::SkeletonAnimation(std::string name) : SkeletonAnimation() {
    skeletonDataName = std::move(name);
}

void SkeletonAnimation::Resolve() {
    if (explicitData_ || (resolved_ && resolvedName_ == skeletonDataName)) return;
    resolved_ = true;
    resolvedName_ = skeletonDataName;
    auto data = SkeletonDataLibrary::Default().Find(skeletonDataName);
    if (!data) {
        Orvane::Services::Log::Warning("Animation", "Unknown skeleton \"" + skeletonDataName + "\"");
        data = std::make_shared<const SkeletonData>(skeletonDataName,
                                                    std::map<std::string, float, std::less<>>{});
    }
    state_.SetData(std::move(data));
}

AnimationState& SkeletonAnimation::animationState() {
    Resolve();
    return state_;
}

const SkeletonData* SkeletonAnimation::skeletonData() {
    return animationState().data();
}

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    explicitData_ = true;
    resolvedName_ = data ? data->name() : std::string();
    skeletonDataName = resolvedName_;
    state_.SetData(std::move(data));
}

void SkeletonAnimation::AdvanceAnimation(float deltaTime) {
    animationState().Update(deltaTime * timeScale);
}

namespace {
bool Runs(const SkeletonAnimation& s) {
    return !s.IsDestroyed() && s.isActiveAndEnabled();
}
}  // namespace

void AnimationSystem::Tick(float deltaTime, float unscaledDeltaTime) {
    auto* registry = World::Current().FindSystem<Registry<SkeletonAnimation>>();
    if (!registry) return;
    // By index and re-checked each time: callbacks may add animations (never free them;
    // destruction waits for the end of the frame).
    const auto& items = registry->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SkeletonAnimation* s = items[i];
        if (Runs(*s)) s->AdvanceAnimation(s->unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Runs(*items[i])) items[i]->ApplyAnimation();
}

}  // namespace Engine
