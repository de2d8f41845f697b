#pragma once
// Private to the physics sources: the balls in the ball solver's hands, packed in one array. A
// step of a thousand balls then reads one stream and touches nothing else of a ball but its
// object: not its record, not its components. The record of a ball in here keeps only its slot
// (and what the step never needs); the world leaves such records out of its walk over bodies.
//
// A ball's slot changes when another ball leaves: the last ball moves into the freed slot and its
// record is told.

#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"

namespace platform {

/// Whether `a` and `b` hold the same bits: an object's transform fields left as they were written
/// answer at once, where float compares would take the same answer with more tests.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class BodyRecord;
class Collider;

/// One ball as the solver moves it: what its body would hold in the library's world.
struct SolvedBall {
    // The motion and the circle first: all that sorting a step's balls reads.
    /// The body's origin in the world.
    Vec2 place;
    Vec2 velocity;
    float radius = 0.0f;
    /// The speed restored after every step, 0 for none.
    float heldSpeed = 0.0f;
    /// The velocity has the held speed restored, and no change came since.
    bool speedKept = false;
    std::uint16_t category = 0;
    std::uint16_t mask = 0;
    /// The circle's centre in the body's own frame.
    Vec2 center;
    /// In radians.
    float angle = 0.0f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    BodyRecord* record = nullptr;
    // The object's transform as last synced, to tell when the game moved it.
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;
    Vec2 syncedScale{1.0f, 1.0f};

    /// After a step in which the ball flew straight on: only its place changes, when its velocity
    /// already holds the held speed (else as SetMotion).
    void Fly(Vec2 to) {
        if (!speedKept) {
            SetMotion(to, velocity);
            return;
        }
        Place(to);
    }
    /// After a step in which the ball turned: its origin goes to `to`, and its velocity is kept
    /// with a held speed restored, as after a library step.
    void SetMotion(Vec2 to, Vec2 newVelocity) {
        if (heldSpeed > 0.0f) {
            const float speed = newVelocity.Length();
            if (speed > std::numeric_limits<float>::epsilon() && speed != heldSpeed)
                newVelocity = newVelocity * (heldSpeed / speed);
        }
        velocity = newVelocity;
        speedKept = true;
        Place(to);
    }
    /// A new velocity from the game: the held speed is restored after the next step.
    void SetVelocity(Vec2 newVelocity) {
        velocity = newVelocity;
        speedKept = false;
    }
    /// Puts the origin and the object at `to`.
    void Place(Vec2 to) {
        place = to;
        object->SetPosition(to);
        // What the object reads back, so that only a move by the game counts as a move. An object
        // at the root holds `to` itself: reading it back at once, half written, would stall.
        syncedPosition = object->Parent() ? object->Position() : to;
    }
    /// Before a step: takes the object's place and turn when the game changed them; false when the
    /// game rescaled it, which only its record can follow.
    bool FollowObject() {
        const SceneObject& o = *object;
        // Most balls are at the root, and the game left them as the last step wrote them.
        if (!o.Parent() && SameBits(o.LocalPosition(), syncedPosition) &&
            SameBits(o.Rotation(), syncedRotation) && SameBits(o.Scale(), syncedScale)) {
            return true;
        }
        if (o.WorldScale() != syncedScale) return false;
        const Vec2 position = o.Position();
        const float rotation = o.WorldRotation();
        if (position == syncedPosition && rotation == syncedRotation) return true;
        syncedPosition = position;
        syncedRotation = rotation;
        place = position;
        angle = rotation / kDegreesPerRadian;
        return true;
    }

    static constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
};

class SolvedBalls {
public:
    /// Takes `ball` in; returns its slot.
    std::uint32_t Add(const SolvedBall& ball);
    /// Takes the ball in `slot` out (its record is being destroyed, or leaves for the library).
    void Remove(std::uint32_t slot);
    /// As Remove, for a ball whose body goes back to the library: its record is listed in
    /// TakeReturned until then.
    void Return(std::uint32_t slot);
    /// Lists `record`, which left the solver's balls before (parked), as returned to the library.
    void NoteReturned(BodyRecord& record) { returned_.push_back(&record); }
    /// The records of the balls returned since the last call.
    std::vector<BodyRecord*> TakeReturned();
    /// Forgets `record` as returned (it is being destroyed).
    void ForgetReturned(const BodyRecord& record);
    /// No ball was returned since the last TakeReturned.
    bool NoneReturned() const { return returned_.empty(); }

    /// Before a step: every ball takes its object's place and turn; a rescaled ball goes back to
    /// the library, which makes its shapes again.
    void FollowObjects();

    SolvedBall& operator[](std::uint32_t slot) { return balls_[slot]; }
    const SolvedBall& operator[](std::uint32_t slot) const { return balls_[slot]; }
    std::vector<SolvedBall>::iterator begin() { return balls_.begin(); }
    std::vector<SolvedBall>::iterator end() { return balls_.end(); }
    std::size_t size() const { return balls_.size(); }
    bool empty() const { return balls_.empty(); }

    /// Every layer bit that a ball in here has been on, and every one that a ball's mask has held,
    /// since the solver was last empty: a shape that meets neither meets no ball in here.
    std::uint16_t Categories() const { return categories_; }
    std::uint16_t Masks() const { return masks_; }

private:
    std::vector<SolvedBall> balls_;
    // A ball's filter does not change while it is in here (a change hands it back to the library).
    std::uint16_t categories_ = 0;
    std::uint16_t masks_ = 0;
    std::vector<BodyRecord*> returned_;
    // Reused from step to step.
    std::vector<BodyRecord*> rescaled_;
};

}  // namespace platform
