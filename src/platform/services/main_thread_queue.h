#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/engine/lifetime.h"
#include "platform/engine/world.h"

namespace Orvane::Services {

// Hands work from other threads (network answers, SDK callbacks) to the game's thread, where
// all game state lives. A queue belongs to one world and is drained at the start of each of its
// frames, before input; worlds on other threads have their own. Take the handle on the world's
// thread (MainThreadQueue::Current()) and give copies to whoever answers from elsewhere.
class MainThreadQueue {
public:
    MainThreadQueue() = default;  // no queue: Post drops the work and says so

    // The queue of the current thread's world. Call it on that thread.
    static MainThreadQueue Current();

    // Any thread. The work runs on the world's thread during a later frame, in posting order.
    // False (and the work dropped) when the world is gone.
    bool Post(std::function<void()> work) const;
    // The same, skipped when `lifetime` has ended by the time it would run.
    bool Post(Engine::Lifetime lifetime, std::function<void()> work) const;

    // Called on the posting thread after every post: lets a backend that sleeps while idle wake up.
    void SetWakeup(std::function<void()> wakeup) const;

    // The world's thread: runs what was posted before the call; work posted meanwhile waits for
    // the next drain. A throwing work item is logged and the rest still run. Returns how many ran.
    std::size_t Drain() const;
    std::size_t pending() const;
    bool valid() const { return shared_ != nullptr; }

private:
    friend class MainThreadQueueSystem;
    struct Shared;
    explicit MainThreadQueue(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::shared_ptr<Shared> shared_;
};

// Drains the world's queue each frame in the input phase; closes it when the world goes.
class MainThreadQueueSystem final : public Engine::System {
public:
    MainThreadQueueSystem();
    ~MainThreadQueueSystem() override;

    Engine::Phase phase() const override { return Engine::Phase::Input; }
    void Tick(float, float) override { queue_.Drain(); }
    double TimeToNextEvent(const Engine::World&) const override { return queue_.pending() ? 0 : kNoEvent; }
    const MainThreadQueue& queue() const { return queue_; }

private:
    MainThreadQueue queue_;
};

}  // namespace Orvane::Services
