/*
 * Carries work posted on other threads to the world's thread. Copies of a handle share one Shared
 * block, whose mutex guards the work list, the wakeup callback and the closed flag. The system's
 * destructor marks that block closed, so a handle that outlives the system can still lock it and
 * gets false from Post.
 */
#include "platform/services/main_thread_queue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "platform/services/log.h"

namespace Orvane::Services {

struct MainThreadQueue::Shared {
    mutable std::mutex mutex;
    std::vector<std::function<void()>> work;
    std::function<void()> wakeup;
    bool closed = false;
};

MainThreadQueue MainThreadQueue::Current() {
    return Engine::World::Current().GetSystem<MainThreadQueueSystem>().queue();
}

bool MainThreadQueue::Post(std::function<void()> work) const {
    if (!shared_ || !work) return false;
    // Copied under the lock but called after its release, so the callback can use the queue
    // without locking the mutex twice.
    std::function<void()> wakeup;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->closed) return false;
        shared_->work.push_back(std::move(work));
        wakeup = shared_->wakeup;
    }
    if (wakeup) wakeup();
    return true;
}

bool MainThreadQueue::Post(Engine::Lifetime lifetime, std::function<void()> work) const {
    if (!work) return false;
    return Post([lifetime = std::move(lifetime), work = std::move(work)] {
        // Checked when the item runs, not when it is posted; a skipped item still counts in
        // Drain's result.
        if (lifetime.Alive()) work();
    });
}

void MainThreadQueue::SetWakeup(std::function<void()> wakeup) const {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->wakeup = std::move(wakeup);
}

std::size_t MainThreadQueue::Drain() const {
    if (!shared_) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(shared_->mutex);
        // Swapping frees the lock before any item runs. If one of 3 waiting items posts another,
        // Drain returns 3 and leaves 1 pending.
        batch.swap(shared_->work);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("MainThreadQueue", std::string("posted work failed: ") + e.what());
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    if (!shared_) return 0;
    std::lock_guard lock(shared_->mutex);
    return shared_->work.size();
}

MainThreadQueueSystem::MainThreadQueueSystem() : queue_(std::make_shared<MainThreadQueue::Shared>()) {}

MainThreadQueueSystem::~MainThreadQueueSystem() {
    // Declared before the lock, so it is destroyed after the unlock and the dropped items'
    // destructors run with the mutex free.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(queue_.shared_->mutex);
    queue_.shared_->closed = true;
    queue_.shared_->wakeup = nullptr;
    dropped.swap(queue_.shared_->work);
}

}  // namespace Orvane::Services
