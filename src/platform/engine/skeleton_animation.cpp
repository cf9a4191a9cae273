#include "platform/engine/skeleton_animation.h"

#include <algorithm>

#include "platform/engine/tween_manager.h"
#include "platform/services/log.h"

namespace Engine {

SkeletonAnimation::SkeletonAnimation() {
    // The tween manager too: a system made while a later phase ticks would shift that phase's
    // systems and tick one of them twice, and completion callbacks often start the first tween.
    World& world = World::Current();
    world.GetSystem<TweenManager>();
    system_ = &world.GetSystem<AnimationSystem>();
    serial_ = system_->NextSerial();
    state_.OnPlay([this] {
        unposed_ = true;
        system_->Join(this);
    });
}

SkeletonAnimation::~SkeletonAnimation() {
    system_->Leave(this);
}

void SkeletonAnimation::OnEnable() {
    system_->Join(this);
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

void SkeletonAnimation::ApplyAnimation() {
    animationState().Apply(skeleton_);
    unposed_ = false;
}

namespace {
bool Runs(const SkeletonAnimation& s) {
    return !s.IsDestroyed() && s.isActiveAndEnabled();
}
bool ByCreation(const SkeletonAnimation* a, const SkeletonAnimation* b) {
    return a->serial() < b->serial();
}
}  // namespace

void AnimationSystem::Join(SkeletonAnimation* s) {
    if (ticking_)
        joining_.push_back(s);
    else
        Insert(s);
}

void AnimationSystem::Insert(SkeletonAnimation* s) {
    auto at = std::lower_bound(playing_.begin(), playing_.end(), s, ByCreation);
    if (at == playing_.end() || *at != s) playing_.insert(at, s);
}

void AnimationSystem::Leave(SkeletonAnimation* s) {
    std::erase(playing_, s);
    std::erase(joining_, s);
}

double AnimationSystem::TimeToNextEvent(const World& world) const {
    double next = kNoEvent;
    for (const SkeletonAnimation* s : playing_) {
        if (!Runs(*s)) continue;
        if (s->IsIdle()) continue;
        const double rate = static_cast<double>(s->timeScale) * (s->unscaledTime ? 1.0 : world.timeScale);
        if (rate <= 0) continue;
        const double seconds = const_cast<SkeletonAnimation*>(s)->animationState().TimeToNextEvent();
        if (seconds <= 0) return 0;
        next = std::min(next, seconds / rate);
    }
    return next;
}

void AnimationSystem::Tick(float deltaTime, float unscaledDeltaTime) {
    // By index: callbacks may start animations (those join after the pass; what they set runs
    // from the next frame) but never free a skeleton (destruction waits for the frame's end).
    ticking_ = true;
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        SkeletonAnimation* s = playing_[i];
        if (Runs(*s)) s->AdvanceAnimation(s->unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    ticking_ = false;
    for (SkeletonAnimation* s : joining_) Insert(s);
    joining_.clear();
    for (SkeletonAnimation* s : playing_)
        if (Runs(*s)) s->ApplyAnimation();
    // Disabled ones rejoin when enabled again; settled ones when an animation is set.
    std::erase_if(playing_, [](const SkeletonAnimation* s) { return !Runs(*s) || s->IsIdle(); });
}

}  // namespace Engine
