/*
 * Advances the tweens in one shared list and ends them by target, by id or all together. Tick
 * moves live, unpaused top-level tweens and kills those that complete; Add appends and Compact
 * erases. Callbacks can call back into the manager, so ticking_ counts the loops in progress and
 * Compact leaves the list alone until the outermost one ends. Queries skip dead and nested tweens
 * because these can stay listed until then.
 */
#include "platform/engine/tween_manager.h"

#include <algorithm>

namespace Engine {

TweenManager::~TweenManager() {
    // The world is going away: tweens are dropped without calling anyone.
    tweens_.clear();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    tween->AttachTo(this, World::Current().frameCount);
    tweens_.push_back(std::move(tween));
}

void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
    const long long frame = World::Current().frameCount;
    ++ticking_;
    const std::size_t n = tweens_.size();  // tweens made during the tick wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        // Copying the shared_ptr keeps the tween alive through its own callbacks, and indexing
        // survives a reallocation caused by Add.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (!t->Alive() || t->IsNested() || t->Paused() || t->CreatedFrame() == frame) continue;
        t->Goto(t->Position() + (t->unscaled ? unscaledDeltaTime : deltaTime));
        if (t->Completed()) t->Kill();
    }
    --ticking_;
    Compact();
}

double TweenManager::TimeToNextEvent(const World& world) const {
    double next = kNoEvent;
    for (const auto& t : tweens_) {
        if (!t->Alive() || t->IsNested() || t->Paused()) continue;
        // Remaining game time is turned into real time below: 2 game seconds at timeScale 0.5 are
        // 4 real seconds, and at timeScale 0 a scaled tween sets no limit.
        const double gameSeconds = t->NextEventAfter(t->Position()) - t->Position();
        if (gameSeconds <= detail::kTimeEpsilon) return 0;
        if (t->unscaled)
            next = std::min(next, gameSeconds);
        else if (world.timeScale > 0)
            next = std::min(next, gameSeconds / world.timeScale);
    }
    return next;
}

void TweenManager::Compact() {
    if (ticking_ > 0) return;
    std::erase_if(tweens_,
                  [](const std::shared_ptr<detail::TweenCore>& t) { return !t->Alive() || t->IsNested(); });
}

template <typename Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    // A snapshot: callbacks fired by completing may start or kill other tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> chosen;
    for (auto& t : tweens_)
        if (t->Alive() && !t->IsNested() && pred(*t)) chosen.push_back(t);
    int killed = 0;
    // Holds off Compact when a callback ends tweens itself; nested calls just raise the count.
    ++ticking_;
    for (auto& t : chosen) {
        if (!t->Alive()) continue;
        if (complete) t->CompleteNow();
        // Completing may already have killed it; the count covers the tweens killed by the Kill
        // call below.
        if (!t->Alive()) continue;
        t->Kill();
        ++killed;
    }
    --ticking_;
    Compact();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Without this check, null would match the tweens whose target is null.
    if (!target) return 0;
    return KillWhere([target](const detail::TweenCore& t) { return t.target == target; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const detail::TweenCore& t) { return t.id == id; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<detail::TweenCore>& t) {
        return t->Alive() && !t->IsNested() && t->target == target;
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& t) { return t->Alive() && !t->IsNested(); }));
}

}  // namespace Engine
