/*
 * Plays named animations on numbered tracks, each with at most one current entry and a queue
 * behind it. An update advances the current entries, raises completions and promotes queued
 * entries whose start time has come. Callbacks run in the middle of this and may replace or clear
 * tracks, so an entry is held by shared pointer and checked again after its completion. Handles
 * given to callers are weak and go dead once their entry is replaced or cleared.
 */
#include "platform/engine/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/world.h"
#include "platform/services/log.h"

namespace Engine {
namespace {

// Track times within this margin of a length count as reaching it, so an animation of L
// seconds completes on the frame where the summed frame steps reach L.
constexpr double kEpsilon = 1e-6;

long long CurrentFrame() {
    World* w = World::TryCurrent();
    return w ? w->frameCount : -1;
}

double AnimationTimeOf(const detail::TrackEntryData& e) {
    if (e.end <= 0) return 0;
    if (!e.loop) return std::clamp(e.time, 0.0, static_cast<double>(e.end));
    // The margin is added before the remainder and removed after it, so a time a hair under a full
    // loop reads as 0, not as the end. With a length of 2, a time of 4.5 gives 0.5.
    const double t = std::fmod(std::max(0.0, e.time) + kEpsilon, e.end) - kEpsilon;
    return std::max(0.0, t);
}

}  // namespace

// --- TrackEntry ---------------------------------------------------------------------------

std::shared_ptr<detail::TrackEntryData> TrackEntry::Live() const {
    auto d = data_.lock();
    // The disposed flag is needed besides the weak pointer, because a running update can still
    // hold an entry that was already replaced.
    return d && !d->disposed ? d : nullptr;
}

namespace {
// A change through the handle may wake a settled state.
void WakeOwner(const detail::TrackEntryData& d) {
    if (auto wake = d.wake.lock(); wake && *wake) (*wake)();
}
}  // namespace

bool TrackEntry::IsValid() const {
    return Live() != nullptr;
}

std::string TrackEntry::AnimationName() const {
    auto d = Live();
    return d ? d->animation : std::string();
}

bool TrackEntry::IsKnown() const {
    auto d = Live();
    return d && d->known;
}

int TrackEntry::TrackIndex() const {
    auto d = Live();
    return d ? d->track : -1;
}

float TrackEntry::TrackTime() const {
    auto d = Live();
    return d ? static_cast<float>(d->time) : 0.f;
}

// With a looping length of 2, a jump to 5 counts two loops as done, so the next completion comes
// at 6.
void TrackEntry::SetTrackTime(float seconds) {
    auto d = Live();
    if (!d) return;
    d->time = std::max(0.f, seconds);
    WakeOwner(*d);
    // A jump is not a completion: completion is due again only when the end is reached anew
    // (a jump onto the end of a non-looping entry completes it on the next update).
    if (!d->loop)
        d->completeFired = d->completeFired && d->time + kEpsilon >= d->end;
    else if (d->end > 0)
        d->loopsDone = static_cast<long long>(std::floor((d->time + kEpsilon) / d->end));
}

float TrackEntry::AnimationEnd() const {
    auto d = Live();
    return d ? d->end : 0.f;
}

float TrackEntry::AnimationTime() const {
    auto d = Live();
    return d ? static_cast<float>(AnimationTimeOf(*d)) : 0.f;
}

float TrackEntry::NormalizedTime() const {
    auto d = Live();
    if (!d) return 0;
    return d->end > 0 ? static_cast<float>(AnimationTimeOf(*d) / d->end) : 1.f;
}

bool TrackEntry::Loop() const {
    auto d = Live();
    return d && d->loop;
}

void TrackEntry::SetLoop(bool loop) {
    auto d = Live();
    if (!d || d->loop == loop) return;
    d->loop = loop;
    WakeOwner(*d);
    // Loops already passed are counted as done, or switching looping on late would raise a
    // completion at once.
    if (loop && d->end > 0) d->loopsDone = static_cast<long long>(std::floor((d->time + kEpsilon) / d->end));
}

float TrackEntry::TimeScale() const {
    auto d = Live();
    return d ? d->timeScale : 0.f;
}

void TrackEntry::SetTimeScale(float scale) {
    if (auto d = Live()) {
        d->timeScale = scale;
        WakeOwner(*d);
    }
}

float TrackEntry::Delay() const {
    auto d = Live();
    return d ? static_cast<float>(d->delay) : 0.f;
}

bool TrackEntry::IsComplete() const {
    auto d = Live();
    return d && d->time + kEpsilon >= d->end;
}

// An entry that became current at once has raised its start event before the caller gets the
// handle, so this serves entries still in the queue.
TrackEntry& TrackEntry::OnStart(Lifetime owner, std::function<void()> fn) {
    if (auto d = Live()) d->start.Subscribe(owner, [fn = std::move(fn)](TrackEntry) { fn(); });
    return *this;
}

TrackEntry& TrackEntry::OnComplete(Lifetime owner, std::function<void()> fn) {
    if (auto d = Live()) d->complete.Subscribe(owner, [fn = std::move(fn)](TrackEntry) { fn(); });
    return *this;
}

// --- AnimationState -----------------------------------------------------------------------

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    return tracks_[track];
}

AnimationState::EntryPtr AnimationState::MakeEntry(int track, std::string_view name, bool loop) {
    auto e = std::make_shared<detail::TrackEntryData>();
    e->animation = name;
    e->loop = loop;
    e->track = track;
    e->frame = CurrentFrame();
    e->wake = wake_;
    const std::optional<float> length = data_ ? data_->FindAnimation(name) : std::nullopt;
    if (length) {
        e->end = *length;
    } else {
        // An unknown name still gives a working entry, so callers get a live handle and the track
        // can move on to its queue.
        e->known = false;
        Orvane::Services::Log::Warning("Animation", "Unknown animation \"" + std::string(name) +
                                                        "\" in skeleton \"" +
                                                        (data_ ? data_->name() : std::string()) + "\"");
    }
    return e;
}

void AnimationState::MakeCurrent(int track, const EntryPtr& entry) {
    Track& t = TrackAt(track);
    // The replaced entry goes dead before the start callbacks run, and being replaced raises no
    // completion for it.
    if (t.current) t.current->disposed = true;
    t.current = entry;
    Wake();
    entry->start.Raise(TrackEntry(entry));
    Start.Raise(TrackEntry(entry));
}

TrackEntry AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return {};
    Track& t = TrackAt(track);
    for (auto& q : t.queue) q->disposed = true;
    t.queue.clear();
    EntryPtr e = MakeEntry(track, name, loop);
    MakeCurrent(track, e);
    return TrackEntry(e);
}

TrackEntry AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return {};
    EntryPtr e = MakeEntry(track, name, loop);
    Track& t = TrackAt(track);
    const EntryPtr& last = t.queue.empty() ? t.current : t.queue.back();
    if (!last) {
        // With nothing to wait for, the entry becomes current and raises its start event now,
        // though its time runs only after the delay.
        e->delay = std::max(0.f, delay);
        MakeCurrent(track, e);
        return TrackEntry(e);
    }
    // Start time on the previous entry's clock. A positive delay is taken as it is; otherwise it
    // counts back from the end: with length 2, delay 0 gives 2, delay -0.5 gives 1.5 and delay -3
    // gives 0.
    e->startAt = delay > 0 ? delay : std::max(0.0, static_cast<double>(last->end) + delay);
    t.queue.push_back(e);
    Wake();
    return TrackEntry(e);
}

TrackEntry AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].current) return {};
    return TrackEntry(tracks_[track].current);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    if (t.current) t.current->disposed = true;
    for (auto& q : t.queue) q->disposed = true;
    t = Track{};
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
    tracks_.clear();
}

bool AnimationState::CheckComplete(int track, const EntryPtr& e) {
    bool due = false;
    if (!e->loop || e->end <= 0) {
        // An unknown animation has no length: it completes once, looping or not.
        due = !e->completeFired && e->time + kEpsilon >= e->end;
        // Set before the events, so a callback that rewinds the entry can make it complete again.
        if (due) e->completeFired = true;
    } else {
        const auto loops = static_cast<long long>(std::floor((e->time + kEpsilon) / e->end));
        due = loops > e->loopsDone;
        // A long step raises one completion for all the loops it crosses: length 1 and time 3.5
        // raise once and record 3. The maximum keeps time that ran backwards from raising the same
        // loops again.
        e->loopsDone = std::max(e->loopsDone, loops);
    }
    if (due) {
        e->complete.Raise(TrackEntry(e));
        Complete.Raise(TrackEntry(e));
    }
    // False stops the caller: a callback has replaced this entry or cleared the tracks, and the
    // index may no longer exist.
    return track < static_cast<int>(tracks_.size()) && tracks_[track].current == e && !e->disposed;
}

void AnimationState::AdvanceTrack(int track, double delta, long long frame) {
    EntryPtr cur = tracks_[track].current;
    if (!cur || cur->frame == frame) return;  // set during this frame: its time runs from the next
    double d = delta * cur->timeScale;
    if (cur->delay > 0) {
        cur->delay -= d;
        if (cur->delay > 0) return;
        // Time beyond the delay is played at once: a delay of 0.2 and a step of 0.5 leave 0.3.
        d = -cur->delay;
        cur->delay = 0;
    }
    cur->time += d;
    // One long step can pass through several short entries, so each promoted entry is checked in
    // turn.
    while (CheckComplete(track, cur)) {
        Track& t = tracks_[track];
        if (t.queue.empty()) return;
        EntryPtr next = t.queue.front();
        // The start time may lie before the current entry's end, in which case that entry is cut
        // short without completing.
        if (cur->time + kEpsilon < next->startAt) return;
        t.queue.pop_front();
        // Surplus time carries over: 2.1 against a start time of 2 begins at 0.1.
        next->time = std::max(0.0, cur->time - next->startAt);
        MakeCurrent(track, next);
        if (tracks_[track].current != next) return;
        cur = next;
    }
}

void AnimationState::Update(float deltaTime) {
    const long long frame = CurrentFrame();
    const double delta = static_cast<double>(deltaTime) * timeScale;
    // By index: callbacks may add tracks or clear them.
    for (std::size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(static_cast<int>(i), delta, frame);
}

// Gives the seconds of Update time until a delay ends, a completion is due or a queued entry
// starts, and infinity when nothing is coming. Track time is divided by both scales: 1.5 seconds
// left at rate 2 gives 0.75.
double AnimationState::TimeToNextEvent() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Track& t : tracks_) {
        const EntryPtr& e = t.current;
        if (!e) continue;
        const double rate = static_cast<double>(timeScale) * e->timeScale;
        if (rate <= 0) continue;
        double trackSeconds = std::numeric_limits<double>::infinity();
        if (e->delay > 0) {
            trackSeconds = e->delay;
        } else if (!e->loop || e->end <= 0) {
            if (!e->completeFired) trackSeconds = e->end - e->time;
        } else {
            // With length 2, two loops done and time 5, 3 * 2 - 5 leaves 1 second.
            trackSeconds = (static_cast<double>(e->loopsDone) + 1) * e->end - e->time;
        }
        if (!t.queue.empty() && e->delay <= 0)
            trackSeconds = std::min(trackSeconds, std::max(t.queue.front()->startAt - e->time, 0.0));
        if (trackSeconds <= kEpsilon) return 0;
        next = std::min(next, trackSeconds / rate);
    }
    return next;
}

// Time scales are not considered, so a paused, unfinished entry still counts as unsettled.
bool AnimationState::IsSettled() const {
    for (const Track& t : tracks_) {
        const EntryPtr& e = t.current;
        if (!t.queue.empty()) return false;
        if (e && (e->delay > 0 || (e->loop && e->end > 0) || !e->completeFired)) return false;
    }
    return true;
}

bool AnimationState::HasEntries() const {
    for (const Track& t : tracks_)
        if (t.current) return true;
    return false;
}

std::vector<AnimationPose> AnimationState::Poses() const {
    std::vector<AnimationPose> poses;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const EntryPtr& e = tracks_[i].current;
        // A delayed entry shows no pose yet, while a finished non-looping one keeps its last pose
        // because its time is clamped to the length.
        if (!e || e->delay > 0) continue;
        const double t = AnimationTimeOf(*e);
        poses.push_back({static_cast<int>(i), e->animation, static_cast<float>(t),
                         e->end > 0 ? static_cast<float>(t / e->end) : 1.f, e->loop});
    }
    return poses;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetPoses(Poses());
}

}  // namespace Engine
