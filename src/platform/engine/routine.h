#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <variant>

#include "platform/engine/lifetime.h"

namespace Engine {

class Component;
class World;

// Awaitables a routine may co_await.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A timed routine: a coroutine that the world's scheduler resumes on later frames.
// It runs at once up to its first co_await when started. A routine may co_await another
// routine; it resumes when that one has finished.
class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, Frame, Scaled, Unscaled, Until, While, Child } kind = Kind::None;
        long long frame = 0;  // frame count when the wait began
        double at = 0;
        std::function<bool()> condition;
        handle_type child{};
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        bool started = false;
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    handle_type Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(handle_type h) : h_(h) {}
    handle_type h_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine until its first wait; it is dropped, never resumed, once owner expires.
    RoutineHandle Start(Lifetime owner, Routine routine, const Component* ownerComponent = nullptr);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    std::size_t Count() const { return entries_.size(); }

    // A plain call after a delay in game time, as a routine.
    RoutineHandle Delay(Lifetime owner, float seconds, std::function<void()> fn);

    void Tick();  // once a frame, after Update
    // Real seconds until a waiting routine is due (World::TimeToNextEvent); waitsForFrame is
    // set when one waits for the next frame.
    double TimeToNextWake(const World& world, bool& waitsForFrame) const;

private:
    struct Entry {
        std::uint64_t id;
        Routine::handle_type handle;
        Lifetime owner;
        const Component* ownerComponent;
        bool stopped = false;
    };
    // Resumes h (and its awaited children) when its wait is over; true when h has finished.
    bool Advance(Routine::handle_type h);
    static void DestroyChain(Routine::handle_type h);
    std::list<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int ticking_ = 0;
};

}  // namespace Engine
