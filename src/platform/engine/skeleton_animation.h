#pragma once
#include <memory>
#include <string>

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
    void ApplyAnimation() { animationState().Apply(skeleton_); }

private:
    void Resolve();

    AnimationState state_;
    Skeleton skeleton_;
    std::string resolvedName_;
    bool resolved_ = false;
    bool explicitData_ = false;
    RegistryEntry<SkeletonAnimation> entry_{this};
};

// Advances every running SkeletonAnimation once a frame (Animation phase, after tweens):
// all of them first, so callbacks may start animations anywhere, then poses them all.
class AnimationSystem : public System {
public:
    Phase phase() const override { return Phase::Animation; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;
};

}  // namespace Engine
