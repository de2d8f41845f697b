#pragma once
// How an extra-ball pickup feels: it pulses gently while it waits on the field and pops (a ring
// that grows and fades, with a few sparks) when it leaves. Presentation only: the trigger that a
// ball passes through keeps its size.

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SpriteRenderer;
}

namespace volley {

class BurstPool;

class PickupFeel : public platform::ComponentOf<PickupFeel> {
public:
    /// Seconds of game time of one pulse.
    static constexpr float kPulseSeconds = 0.9f;
    /// The pulse grows the pickup by up to this share.
    static constexpr float kPulse = 0.1f;

    /// The pickup's ring (drawn stretched, so that the pulse leaves its trigger alone).
    platform::SpriteRenderer* _renderer = nullptr;
    /// Where the pop comes from; shared by every pickup of the scene.
    BurstPool* pops = nullptr;

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Enabled() override;
    void Frame() override;
    void Disabled() override;

private:
    float elapsed_ = 0.0f;
    /// Has been drawn at least once since it was handed out: a pickup returned unseen (a line
    /// without one, the pool's start copies) makes no pop.
    bool seen_ = false;
};

}  // namespace volley
