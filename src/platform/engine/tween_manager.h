#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/tween_core.h"
#include "platform/engine/world.h"

namespace Engine {

// Owns and advances the running tweens of one world, once a frame in the Tweens phase, in
// creation order. A tween starts advancing on the frame after the one it was made in, so
// a tween of d seconds made at time t ends on the frame where engine time reaches t + d
// (as a routine's wait does). Unscaled tweens follow unscaled time.
class TweenManager : public System {
public:
    TweenManager() = default;
    ~TweenManager() override;
    Phase phase() const override { return Phase::Tweens; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;
    double TimeToNextEvent(const World& world) const override;

    static TweenManager& Current() { return World::Current().GetSystem<TweenManager>(); }

    // Takes a new tween; it plays from the next frame on.
    void Add(std::shared_ptr<detail::TweenCore> tween);

    // Each returns how many tweens it ended. With complete, tweens jump to their end and fire
    // OnComplete first. Only tweens at the top level are reached: members of a sequence go
    // with their sequence.
    int KillAll(bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    bool IsTweening(const void* target) const;
    // Running top-level tweens (killed and dropped ones not counted).
    std::size_t ActiveCount() const;

    // A fresh seed for a tween's own random generator: repeatable for a repeated run.
    std::uint64_t NextSeed() { return ++seeds_; }

    // Drops dead and nested tweens from the top level (deferred while ticking).
    void Compact();

private:
    template <typename Pred>
    int KillWhere(Pred pred, bool complete);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::uint64_t seeds_ = 0;
    int ticking_ = 0;
};

}  // namespace Engine
