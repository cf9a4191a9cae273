#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/skeleton.h"
#include "platform/engine/skeleton_data.h"

namespace Engine {

class TrackEntry;

namespace detail {
struct TrackEntryData {
    std::string animation;
    float end = 0;  // length in seconds; 0 for an animation the skeleton lacks
    bool known = true;
    bool loop = false;
    double time = 0;  // track time
    float timeScale = 1;
    double delay = 0;    // seconds before the track time starts to run
    double startAt = 0;  // queued: the previous entry's track time at which this one begins
    int track = 0;
    bool completeFired = false;
    long long loopsDone = 0;
    long long frame = -1;  // frame it was set in: it runs from the next one
    bool disposed = false;
    Event<TrackEntry> start, complete;
    std::weak_ptr<std::function<void()>> wake;  // the state's OnPlay
};
}  // namespace detail

// One animation playing (or queued) on a track. A handle: once its track moved on or was
// cleared, it is invalid and every call does nothing.
class TrackEntry {
public:
    TrackEntry() = default;
    bool IsValid() const;
    std::string AnimationName() const;
    // False for a name the skeleton does not have (it completes at once).
    bool IsKnown() const;
    int TrackIndex() const;

    // Seconds since the entry started (loops keep counting). Setting it jumps: set it to
    // AnimationEnd() to show the last frame, to 0 to start over.
    float TrackTime() const;
    void SetTrackTime(float seconds);
    float AnimationEnd() const;
    // Time within the animation: within the current loop, or held at the end.
    float AnimationTime() const;
    float NormalizedTime() const;
    bool Loop() const;
    void SetLoop(bool loop);
    float TimeScale() const;
    void SetTimeScale(float scale);
    float Delay() const;
    // A non-looping entry that reached its end (a looping one after its first loop).
    bool IsComplete() const;

    // Start: when the entry becomes current. Complete: when its track time reaches the
    // animation's length, and again at the end of every further loop.
    TrackEntry& OnStart(std::function<void()> fn) { return OnStart(Lifetime{}, std::move(fn)); }
    TrackEntry& OnStart(Lifetime owner, std::function<void()> fn);
    TrackEntry& OnComplete(std::function<void()> fn) { return OnComplete(Lifetime{}, std::move(fn)); }
    TrackEntry& OnComplete(Lifetime owner, std::function<void()> fn);

    bool operator==(const TrackEntry& o) const { return data_.lock() == o.data_.lock(); }

private:
    friend class AnimationState;
    explicit TrackEntry(const std::shared_ptr<detail::TrackEntryData>& d) : data_(d) {}
    std::shared_ptr<detail::TrackEntryData> Live() const;
    std::weak_ptr<detail::TrackEntryData> data_;
};

// Animations by name on numbered tracks. Events and callbacks run while Update advances
// the tracks (Start also at once when SetAnimation makes an entry current).
class AnimationState {
public:
    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
    void SetData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const SkeletonData* data() const { return data_.get(); }

    // Plays `name` now on `track`, dropping what was playing or queued there. An unknown name
    // logs a warning and completes on the next update.
    TrackEntry SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the track's last entry: delay > 0 counts from that entry's start,
    // delay <= 0 from its end (its first loop's end when it loops). On an empty track it plays
    // now, after `delay` seconds.
    TrackEntry AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    void Update(float deltaTime);
    // Seconds of Update time until an entry starts, completes or ends a loop (infinity: never;
    // 0: on the next update).
    double TimeToNextEvent() const;
    // Nothing left to change by itself: every current entry has completed without looping and
    // nothing is queued (Update then only runs the clock on, and the pose stays).
    bool IsSettled() const;
    bool HasEntries() const;
    // Called when an entry is set or queued, or changed through its handle: the state may no
    // longer be settled.
    void OnPlay(std::function<void()> fn) { *wake_ = std::move(fn); }
    // Poses the skeleton as the current entries stand.
    void Apply(Skeleton& skeleton) const;
    std::vector<AnimationPose> Poses() const;

    float timeScale = 1;
    // For any entry of any track.
    Event<TrackEntry> Start, Complete;

private:
    using EntryPtr = std::shared_ptr<detail::TrackEntryData>;
    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
    };
    EntryPtr MakeEntry(int track, std::string_view name, bool loop);
    Track& TrackAt(int track);
    void MakeCurrent(int track, const EntryPtr& entry);
    // Fires Complete when due; false when the events moved the track on.
    bool CheckComplete(int track, const EntryPtr& entry);
    void AdvanceTrack(int track, double delta, long long frame);

    void Wake() const {
        if (*wake_) (*wake_)();
    }

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::shared_ptr<std::function<void()>> wake_ = std::make_shared<std::function<void()>>();
};

}  // namespace Engine
