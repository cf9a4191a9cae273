/*
 * Checks that work posted to a MainThreadQueue runs on the world's thread, in the order of
 * posting, when a frame is run. The tests take the queue from Current() after creating a world,
 * and HeadlessRunner::Frame() then drains it before the components update. Work posted with an
 * owner's lifetime is dropped once the owner is destroyed, and a queue without a living world
 * refuses posts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"
#include "platform/services/main_thread_queue.h"

using namespace Orvane::Services;

namespace {

TEST(MainThreadQueueTest, WorkFromAnotherThreadRunsOnTheWorldsThreadInOrder) {
    Engine::World world;
    Engine::HeadlessRunner runner(world);
    const MainThreadQueue queue = MainThreadQueue::Current();
    const auto worldThread = std::this_thread::get_id();

    std::vector<int> ran;  // touched only on the world's thread
    std::atomic<bool> offThread{false};
    // The queue is captured by value: a copy posts to the same place as the original.
    std::thread worker([queue, &ran, &offThread, worldThread] {
        for (int i = 0; i < 500; ++i)
            queue.Post([&ran, &offThread, worldThread, i] {
                if (std::this_thread::get_id() != worldThread) offThread = true;
                ran.push_back(i);
            });
    });
    // Frames run while the worker is still posting; headless frames take no time, so bound by wall time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The size can be read without a lock because ran grows only inside Frame(), on this same
    // thread.
    while (ran.size() < 500 && std::chrono::steady_clock::now() < deadline) {
        runner.Frame();
        std::this_thread::yield();
    }
    // Must come before the ASSERT below: a failed ASSERT returns from the test, and destroying a
    // thread that was not joined ends the process.
    worker.join();
    ASSERT_EQ(ran.size(), 500u);
    EXPECT_FALSE(offThread);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(queue.pending(), 0u);
}

// Notes what the flag held at the first Update(). The flag pointer must be set before the first
// frame, since Update() reads through it.
class ReadsFlag : public Engine::Component {
public:
    bool* flag = nullptr;
    bool seenInFirstUpdate = false;
    int updates = 0;

protected:
    void Update() override {
        if (updates++ == 0) seenInFirstUpdate = *flag;
    }
};

TEST(MainThreadQueueTest, DrainsBeforeUpdatesAndLeavesLatePostsForTheNextFrame) {
    Engine::World world;
    Engine::HeadlessRunner runner(world);
    const MainThreadQueue queue = MainThreadQueue::Current();
    bool flag = false;
    auto* reader = &Engine::GameObject::Create("reader").AddComponent<ReadsFlag>();
    reader->flag = &flag;

    int second = 0;
    // The inner post waits for the next frame. If it ran in the same drain, work that posts itself
    // again would keep the frame from ending.
    queue.Post([&] {
        flag = true;
        queue.Post([&] { ++second; });  // posted while draining
    });
    runner.Frame();
    EXPECT_TRUE(reader->seenInFirstUpdate);
    EXPECT_EQ(second, 0);
    runner.Frame();
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueueTest, DropsWorkWhoseOwnerIsGoneAndSurvivesThrowingWork) {
    Engine::World world;
    Engine::HeadlessRunner runner(world);
    const MainThreadQueue queue = MainThreadQueue::Current();
    auto* owner = &Engine::GameObject::Create("owner");
    int reached = 0;
    LogCapture log;
    Log::SetConsole(false);
    queue.Post(owner->GetLifetime(), [&] { ++reached; });
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { reached += 10; });
    runner.Frame();
    // 1 from the owned work plus 10 from the last one: the exception between them did not stop the
    // drain.
    EXPECT_EQ(reached, 11);
    EXPECT_TRUE(log.Contains("[MainThreadQueue] posted work failed: boom"));

    // The owner is still alive at the time of posting and goes before the frame, so its lifetime
    // has to be checked when the work is due to run.
    queue.Post(owner->GetLifetime(), [&] { ++reached; });
    Engine::GameObject::Destroy(*owner);
    runner.Frames(2);
    Log::SetConsole(true);
    EXPECT_EQ(reached, 11);
}

TEST(MainThreadQueueTest, PostsAfterTheWorldIsGoneAreRefusedAndWakeupRunsOnThePostingThread) {
    // A queue made by itself belongs to no world, so Post() returns false.
    MainThreadQueue queue;
    EXPECT_FALSE(queue.Post([] {}));
    std::thread::id wokenOn;
    {
        Engine::World world;
        queue = MainThreadQueue::Current();
        queue.SetWakeup([&] { wokenOn = std::this_thread::get_id(); });
        std::thread::id worker;
        std::thread([&] {
            worker = std::this_thread::get_id();
            EXPECT_TRUE(queue.Post([] {}));
        }).join();
        // No frame has run yet, so the wakeup came from within Post() itself, and the work is
        // still pending.
        EXPECT_EQ(wokenOn, worker);
        EXPECT_EQ(queue.pending(), 1u);
    }
    // Starts as true, so only a refused post can make it false.
    std::atomic<bool> accepted{true};
    std::thread([&] { accepted = queue.Post([] { ADD_FAILURE() << "ran after its world"; }); }).join();
    EXPECT_FALSE(accepted);
    // One post was still waiting when the world ended; it no longer counts.
    EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
