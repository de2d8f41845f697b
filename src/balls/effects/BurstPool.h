#pragma once
// A fixed set of spark bursts made once from a template and lent out to play at a point: a block
// that breaks or a pickup that is taken asks for one. Nothing is created or destroyed in play, so
// any number of breaks leaves the scene as large as it was; when every burst is busy the one that
// started first is taken over.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SceneObject;
}

namespace volley {

class SparkBurst;

class BurstPool : public platform::ComponentOf<BurstPool> {
public:
    /// The burst to copy: an object template carrying a SparkBurst.
    platform::SceneObject* burstTemplate = nullptr;
    /// Copies made when the pool is created.
    int count = 12;

    /// Plays a burst at world position `at`, its sparks tinted `tint`.
    void Play(platform::Vec2 at, platform::Color tint);
    /// The pool's bursts (for tests and benchmarks).
    const std::vector<SparkBurst*>& Bursts() const { return bursts_; }

protected:
    void Created() override;

private:
    std::vector<SparkBurst*> bursts_;
    /// The next burst to take over when none is free; lent out in turn, so it is the oldest.
    size_t next_ = 0;
};

}  // namespace volley
