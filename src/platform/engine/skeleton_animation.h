#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation_state.h"
#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/engine/skeleton.h"
#include "platform/engine/skeleton_data.h"
#include "platform/engine/world.h"

namespace Engine {

// A skeletal animation on an object (world or interface): the skeleton asset by name, its
// animation state and its posed skeleton. Advanced by the AnimationSystem each frame while
// active and enabled; a destroyed one never calls back. The asset is looked up in the
// game's animations.json when first needed; an unknown asset name logs a warning and every
// animation on it completes at once.
class SkeletonAnimation : public Component {
public:
    SkeletonAnimation();
    explicit SkeletonAnimation(std::string skeletonDataName);
    ~SkeletonAnimation() override;

    std::string skeletonDataName;  // designer-set: which asset
    float timeScale = 1;
    bool unscaledTime = false;  // plays on while game time is scaled or paused

    AnimationState& animationState();
    Skeleton& skeleton() { return skeleton_; }
    const SkeletonData* skeletonData();
    // Uses this data instead of the game's file (tools and tests).
    void Initialize(std::shared_ptr<const SkeletonData> data);

    // For the animation system: advance the tracks, then pose the skeleton.
    void AdvanceAnimation(float deltaTime);
    void ApplyAnimation();
    // Settled and posed so: a frame changes nothing.
    bool IsIdle() const { return !unposed_ && state_.IsSettled(); }
    std::uint64_t serial() const { return serial_; }

protected:
    void OnEnable() override;

private:
    void Resolve();

    AnimationState state_;
    Skeleton skeleton_;
    std::string resolvedName_;
    bool resolved_ = false;
    bool explicitData_ = false;
    bool unposed_ = true;       // the state changed since the skeleton was last posed
    std::uint64_t serial_ = 0;  // creation order within the world
    class AnimationSystem* system_ = nullptr;
    RegistryEntry<SkeletonAnimation> entry_{this};
};

// Advances every running SkeletonAnimation once a frame (Animation phase, after tweens):
// all of them first, so callbacks may start animations anywhere, then poses them all. Only
// those with something playing are visited: a skeleton joins when an animation is set on it or
// it is enabled, and leaves once settled and posed, disabled or gone.
class AnimationSystem : public System {
public:
    Phase phase() const override { return Phase::Animation; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;
    double TimeToNextEvent(const World& world) const override;

    // The skeletons visited next frame, in creation order (a superset of those playing).
    const std::vector<SkeletonAnimation*>& playing() const { return playing_; }
    void Join(SkeletonAnimation* s);
    void Leave(SkeletonAnimation* s);
    std::uint64_t NextSerial() { return ++serials_; }

private:
    void Insert(SkeletonAnimation* s);

    std::vector<SkeletonAnimation*> playing_;
    std::vector<SkeletonAnimation*> joining_;  // while ticking
    std::uint64_t serials_ = 0;
    bool ticking_ = false;
};

}  // namespace Engine
