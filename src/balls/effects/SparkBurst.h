#pragma once
// A burst of sparks: the children listed here fly out from the object along their own velocities,
// slow down, fall, grow or shrink and fade, in game time, from the moment the object is activated.
// Fireworks, the chips of a broken block and the pop of a taken pickup are all one of these.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SpriteRenderer;
}

namespace volley {

class SparkBurst : public platform::ComponentOf<SparkBurst> {
public:
    struct Spark {
        /// The spark's sprite, on a child of this object; its object is what moves.
        platform::SpriteRenderer* renderer = nullptr;
        /// Start velocity, world units per second.
        platform::Vec2 velocity;
        /// The spark's own colour, tinted by the burst's `tint`.
        platform::Color color;
        /// Share of the burst's `lifetime` in which this spark fades out (0 to 1].
        float life = 1.0f;
        /// Scale at the end of its life, relative to the authored scale of its object.
        float endScale = 0.3f;
    };

    std::vector<Spark> sparks;
    /// Seconds of game time from the start to the last spark gone.
    float lifetime = 0.5f;
    /// How quickly the sparks lose speed: seconds of the exponential slow-down.
    float drag = 0.25f;
    /// Downward pull on the sparks, world units per second squared.
    float gravity = 3.0f;
    /// Colours every spark (each spark's own colour times this).
    platform::Color tint;
    /// True: the object deactivates itself once the burst is over (a pooled burst).
    bool deactivateWhenDone = false;

    /// Game seconds since the burst started.
    float Elapsed() const { return elapsed_; }
    bool IsOver() const { return elapsed_ >= lifetime; }

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Created() override;
    void Enabled() override;
    void Frame() override;

private:
    /// Puts every spark where it is `seconds` into the burst.
    void Pose(float seconds);

    /// The authored scale of each spark's object, taken when the copy is made.
    std::vector<platform::Vec2> baseScales_;
    float elapsed_ = 0.0f;
};

}  // namespace volley
