#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What one track shows: the animation and how far into it (what a renderer draws).
struct AnimationPose {
    int track = 0;
    std::string animation;
    float time = 0;            // seconds into the animation (within the current loop)
    float normalizedTime = 0;  // 0 = first frame, 1 = last frame
    bool loop = false;
};

// The posed skeleton: the skin (artwork set, chosen by name) and the animation poses applied
// to it, lowest track first. No poses means the set-up pose.
class Skeleton {
public:
    // Any name: the artwork is looked up by name when the skeleton is drawn.
    void SetSkin(std::string_view name) { skinName_ = name; }
    const std::string& skinName() const { return skinName_; }

    // Back to the set-up pose until an animation is applied again.
    void SetToSetupPose() { poses_.clear(); }
    void SetBonesToSetupPose() { poses_.clear(); }
    void SetSlotsToSetupPose() { poses_.clear(); }
    bool InSetupPose() const { return poses_.empty(); }

    const std::vector<AnimationPose>& poses() const { return poses_; }
    void SetPoses(std::vector<AnimationPose> poses) { poses_ = std::move(poses); }

private:
    std::string skinName_;
    std::vector<AnimationPose> poses_;
};

}  // namespace Engine
