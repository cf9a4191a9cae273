/*
 * Plays tweens and callbacks along a shared timeline. SequenceCore keeps its items sorted by start
 * time and is itself a tween, so sequences can nest; Apply turns loop progress into a time, and
 * Drive moves the members there and fires the callbacks due. Sequence is a weak handle whose
 * building calls do nothing once the core is gone or dead. Members must be added before they
 * start, and belong to one sequence at most.
 */
#include "platform/engine/sequence.h"

#include <algorithm>
#include <limits>

#include "platform/engine/tween_manager.h"
#include "platform/services/log.h"

namespace Engine {
namespace detail {

SequenceCore::~SequenceCore() {
    // Members may outlive the sequence through other shared pointers, so their raw parent pointer
    // is cleared.
    for (Item& i : items_)
        if (i.tween) i.tween->SetParent(nullptr);
}

// Checks this sequence and its ancestors, so that adding cannot form a cycle.
bool SequenceCore::Holds(const TweenCore& t) const {
    for (const SequenceCore* s = this; s; s = s->Parent())
        if (s == &t) return true;
    return false;
}

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween) const {
    return tween && tween->Alive() && !tween->Started() && !tween->IsNested() && !Holds(*tween);
}

bool SequenceCore::AddTween(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(tween)) return false;
    tween->SetParent(this);
    Insert({std::max(0.0, at), tween, {}});
    return true;
}

bool SequenceCore::PrependTween(const std::shared_ptr<TweenCore>& tween) {
    // Checked before shifting, so a refused tween leaves the timeline unchanged.
    if (!CanAdd(tween)) return false;
    Shift(tween->FullDuration());
    return AddTween(0, tween);
}

void SequenceCore::AddInterval(double seconds) {
    // After 3 seconds of content, an interval of 2 moves the end to 5, while a following Join
    // starts at 3.
    lastAddedAt_ = LoopDuration();
    tail_ = lastAddedAt_ + std::max(0.0, seconds);
}

void SequenceCore::AddCallback(double at, TweenCallback callback) {
    at = std::max(0.0, at);
    // A callback has no duration, so the tail is what extends the loop to reach one placed after
    // the last tween.
    tail_ = std::max(tail_, at);
    Insert({at, nullptr, std::move(callback)});
}

void SequenceCore::Insert(Item item) {
    lastAddedAt_ = item.at;
    // upper_bound puts an item after those with the same time, so equal times play in the order
    // added.
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](double at, const Item& i) { return at < i.at; });
    items_.insert(pos, std::move(item));
}

void SequenceCore::Shift(double seconds) {
    if (seconds <= 0) return;
    for (Item& i : items_) i.at += seconds;
    tail_ += seconds;
    lastAddedAt_ += seconds;
}

double SequenceCore::LoopDuration() const {
    double end = tail_;
    for (const Item& i : items_)
        if (i.tween) end = std::max(end, i.at + i.tween->FullDuration());
    return end;
}

double SequenceCore::NextEventAfter(double pos) const {
    const double next = TweenCore::NextEventAfter(pos);
    const double length = LoopDuration();
    if (pos + kTimeEpsilon < delay || length <= 0) return next;
    // Members play on the sequence's own time only under a plain linear ease played forwards.
    if (ease.custom || ease.type != Ease::Linear || loopType == LoopType::Yoyo) return pos;
    // With delay 1, length 2 and pos 4.5, the loop started at 3 and t is 1.5; a callback at 1.8 is
    // then due at 4.8.
    const double loopStart = delay + std::floor((pos - delay + kTimeEpsilon) / length) * length;
    const double t = pos - loopStart;
    double inLoop = std::numeric_limits<double>::infinity();
    for (const Item& i : items_) {
        if (i.tween) {
            if (!i.tween->Alive()) continue;
            const double local = t - i.at;
            // A member not yet reached has its start as its next event.
            const double member = local + kTimeEpsilon < 0 ? 0 : i.tween->NextEventAfter(local);
            inLoop = std::min(inLoop, i.at + member);
        } else if (!i.fired && i.at > t + kTimeEpsilon) {
            inLoop = std::min(inLoop, i.at);
        }
    }
    return inLoop < length ? std::min(next, loopStart + std::max(inLoop, t)) : next;
}

void SequenceCore::RewindMembers() {
    // Backwards, so that where members change the same value, the earliest one is rewound last and
    // its start value remains.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->Started()) it->tween->Rewind();
    }
}

void SequenceCore::Rewind() {
    TweenCore::Rewind();
    RewindMembers();
    // Apply only closes a loop when the index exceeds lastLoop_, so a replay has to count from 0
    // again.
    lastLoop_ = 0;
}

void SequenceCore::Apply(float t, int loopIndex) {
    const double length = LoopDuration();
    const bool yoyo = loopType == LoopType::Yoyo;
    if (loopIndex > lastLoop_) {
        // Close the loop that was playing, then begin the new one from its start.
        const bool wasBackward = yoyo && lastLoop_ % 2 == 1;
        // Brings members to the exact end and fires callbacks that the last frame did not reach. A
        // backward loop ends at 0 and fires none.
        Drive(wasBackward ? 0 : length, !wasBackward);
        // A callback may have killed the sequence.
        if (!Alive()) return;
        // A yoyo loop continues from where the members stand, so only the callbacks are re-armed;
        // other loops put the members back to their start.
        if (yoyo) {
            for (Item& i : items_) i.fired = false;
        } else {
            RewindMembers();
        }
        lastLoop_ = loopIndex;
    }
    // Odd yoyo loops run backwards, so callbacks fire on even ones only.
    Drive(static_cast<double>(t) * length, !(yoyo && loopIndex % 2 == 1));
}

void SequenceCore::Drive(double t, bool forward) {
    // By index: callbacks may add to this sequence while it plays.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const double at = items_[i].at;
        // The shared pointer keeps the member alive during Goto, even if items_ changes. A member
        // ahead of t is left alone unless it had started, in which case it is moved back.
        if (std::shared_ptr<TweenCore> member = items_[i].tween) {
            if (!member->Alive()) continue;
            const double local = t - at;
            if (local + kTimeEpsilon >= 0)
                member->Goto(std::max(0.0, local));
            else if (member->Started())
                member->Goto(local);
        } else if (forward && !items_[i].fired && at <= t + kTimeEpsilon) {
            // Set before the call, so that a callback inserting an earlier item, which shifts this
            // one to the next index, does not run twice.
            items_[i].fired = true;
            TweenCallback callback = items_[i].callback;  // a copy: the callback may add items
            callback();
        }
        if (!Alive()) return;
    }
}

}  // namespace detail

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Taken before core is moved away; the manager holds the owning pointer.
    Sequence s{std::weak_ptr<detail::TweenCore>(core)};
    TweenManager::Current().Add(std::move(core));
    return s;
}

std::shared_ptr<detail::SequenceCore> Sequence::Seq() const {
    auto c = std::dynamic_pointer_cast<detail::SequenceCore>(core_.lock());
    return c && c->Alive() ? c : nullptr;
}

namespace {
void Added(bool ok) {
    if (ok)
        TweenManager::Current().Compact();  // the member leaves the top level
    else
        Orvane::Services::Log::Warning(
            "Tween", "a tween that is dead, started or already in a sequence was not added");
}
}  // namespace

Sequence& Sequence::Add(double at, const Tween& t) {
    if (auto seq = Seq()) Added(seq->AddTween(at, t.core()));
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    auto seq = Seq();
    // Appending starts at the current end: after tweens of 2 and 3 seconds in a row, the next one
    // starts at 5.
    return seq ? Add(seq->LoopDuration(), t) : *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    if (auto seq = Seq()) Added(seq->PrependTween(t.core()));
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    auto seq = Seq();
    // Starts together with the item added last, whether or not that one ends the sequence.
    return seq ? Add(seq->LastAddedAt(), t) : *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
    return Add(atSeconds, t);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto seq = Seq()) seq->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    // Shift ignores zero and negative values, so items cannot be moved before time 0.
    if (auto seq = Seq()) seq->Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Lifetime owner, std::function<void()> fn) {
    if (auto seq = Seq()) seq->AddCallback(seq->LoopDuration(), detail::TweenCallback{owner, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Lifetime owner, std::function<void()> fn) {
    if (auto seq = Seq()) seq->AddCallback(atSeconds, detail::TweenCallback{owner, std::move(fn)});
    return *this;
}

}  // namespace Engine
