#pragma once
// One animation playing on a track of an animation state, from the moment it was set: its time and
// loop flag. Handed to the completion handlers.

#include "platform/skeleton/Animation.h"

namespace platform {

class TrackEntry {
public:
    TrackEntry(const Animation& animation, int track, bool loop)
        : animation_(&animation), track_(track), loop_(loop) {}

    const Animation& GetAnimation() const { return *animation_; }
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    /// Seconds of game time since the animation was set.
    float TrackTime() const { return trackTime_; }
    /// Where in the animation the entry stands: the track time wrapped into each loop, or held at
    /// the end once a single play is over.
    float AnimationTime() const;
    /// How many times the animation has completed (a looping one once per loop).
    int Completions() const { return completions_; }

private:
    friend class AnimationState;

    const Animation* animation_;
    int track_;
    bool loop_;
    float trackTime_ = 0.0f;
    int completions_ = 0;
};

}  // namespace platform
