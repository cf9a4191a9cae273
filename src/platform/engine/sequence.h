#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/tween.h"

namespace Engine {

namespace detail {

// A timeline of member tweens and callbacks. Members are owned by the sequence and played by
// it: within one step they are brought to the sequence's time in order of their start times
// (then in the order they were added), so a later member takes over from an earlier one.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease.type = Ease::Linear; }
    ~SequenceCore() override;

    // Adds at `at` seconds; false when the tween cannot join (dead, started, already a member
    // somewhere, or this sequence itself or one holding it).
    bool CanAdd(const std::shared_ptr<TweenCore>& tween) const;
    bool AddTween(double at, const std::shared_ptr<TweenCore>& tween);
    // Adds at 0 and moves everything else back by the tween's length.
    bool PrependTween(const std::shared_ptr<TweenCore>& tween);
    void AddCallback(double at, TweenCallback callback);
    void AddInterval(double seconds);
    // Moves everything back by `seconds` (an interval at the start).
    void Shift(double seconds);

    double LoopDuration() const override;
    double NextEventAfter(double pos) const override;
    double LastAddedAt() const { return lastAddedAt_; }
    void Rewind() override;

protected:
    void Apply(float t, int loopIndex) override;

private:
    struct Item {
        double at;
        std::shared_ptr<TweenCore> tween;  // or a callback
        TweenCallback callback;
        bool fired = false;  // the callback ran in this loop
    };
    void Insert(Item item);
    bool Holds(const TweenCore& t) const;
    // Brings members to sequence time t; with forward, callbacks up to t that have not run
    // in this loop run.
    void Drive(double t, bool forward);
    void RewindMembers();

    std::vector<Item> items_;  // by start time, stable
    double tail_ = 0;          // end of appended intervals and callbacks
    double lastAddedAt_ = 0;
    int lastLoop_ = 0;
};

}  // namespace detail

// A tween made of tweens: `Sequence s = Sequence::Create(); s.Append(a).Insert(0.5f, b);`
// Its duration is the end of its last member. Members must be fresh tweens (made this frame
// and not yet started); they are taken off the top level and played by the sequence. Their
// delays and loops count inside it (endless loops play once); their own pause and time-scale
// choices do not. A sequence has a linear ease unless told otherwise.
class Sequence : public BasicTween<Sequence> {
public:
    using BasicTween::BasicTween;
    static Sequence Create();

    Sequence& Append(const Tween& t);
    Sequence& Prepend(const Tween& t);
    // At the start time of the tween, callback or interval added last.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn) { return AppendCallback(Lifetime{}, std::move(fn)); }
    Sequence& AppendCallback(Lifetime owner, std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn) {
        return InsertCallback(atSeconds, Lifetime{}, std::move(fn));
    }
    Sequence& InsertCallback(float atSeconds, Lifetime owner, std::function<void()> fn);

    // The same sequence as a plain tween handle (to store or pass along).
    operator Tween() const { return Tween(core_); }

private:
    std::shared_ptr<detail::SequenceCore> Seq() const;
    Sequence& Add(double at, const Tween& t);
};

}  // namespace Engine
