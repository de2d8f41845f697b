#pragma once
// Which animations a skeleton plays: numbered tracks, each playing one animation (looping or once)
// in game time, applied in track order so a higher track overrides a lower one where both animate
// the same bone. Completion handlers are called each time an animation completes.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/CompletionHandler.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace platform {

class SkeletonPose;

class AnimationState {
public:
    /// `data` must not be null.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Plays the animation `name` (matched exactly) on `track` from its beginning, replacing what the
    /// track played; the replaced animation does not complete. Returns the new entry, valid until the
    /// track's animation is replaced. An unknown name is logged as a warning and changes nothing
    /// (nullptr). `track` must be at least 0.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// What `track` plays, or nullptr.
    TrackEntry* GetCurrent(int track) const;

    /// Adds a handler called with the entry each time an animation on any track completes: a single
    /// play when it reaches its end, a looping one at the end of every loop. A handler added twice is
    /// called twice.
    void AddCompleteHandler(CompletionHandler handler);
    /// Removes one registration equal to `handler` (the latest); nothing when there is none.
    void RemoveCompleteHandler(const CompletionHandler& handler);
    int CompleteHandlerCount() const { return static_cast<int>(handlers_.size()); }

    /// Advances every track by `seconds` of game time and calls the handlers of the completions that
    /// this passes. The handlers registered when a completion happens are called, each once per
    /// registration, even if one of them removes another; handlers may set animations.
    void Update(float seconds);
    /// Poses `pose` by every track, in track order, over what it holds.
    void Apply(SkeletonPose& pose) const;

private:
    /// How many completions moving `entry` on by `seconds` passes.
    static int CompletionsIn(TrackEntry& entry, float seconds);
    void Complete(const std::shared_ptr<TrackEntry>& entry);

    /// An entry to play `animation` on `track`: a replaced one that nobody holds any more, set
    /// afresh, or a new one.
    std::shared_ptr<TrackEntry> FreshEntry(const Animation& animation, int track, bool loop);

    /// Replaced entries kept for the next animations set, at the most.
    static constexpr std::size_t kSpareEntries = 4;

    std::shared_ptr<const SkeletonData> data_;
    /// Shared so that an entry handed to the handlers outlives its replacement by one of them.
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<std::shared_ptr<TrackEntry>> spare_;
    std::vector<CompletionHandler> handlers_;
    // The handlers of the completion being called, kept for the next; `calling_` is in use while
    // they run, and a completion within one of them takes a list of its own.
    std::vector<CompletionHandler> called_;
    bool calling_ = false;
};

}  // namespace platform
