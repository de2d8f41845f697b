#pragma once
// Puts its scene object in the physics world as a body that the colliders on the object make up.
// The body exists while the component is live: it is created at the object's place when enabled
// and leaves with its object. Moving the object moves the body (at the next physics step); after
// each step a moving body writes its place back to its object.

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/BodyType.h"

namespace platform {

class BodyRecord;
class PhysicsWorld;

class PhysicsBody : public ComponentOf<PhysicsBody> {
public:
    explicit PhysicsBody(BodyType type = BodyType::Dynamic);
    /// A copy takes the authored settings (type, velocity, flags) and gets a body of its own.
    PhysicsBody(const PhysicsBody& other);
    ~PhysicsBody() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);

    /// Linear velocity in world units per second. Kept while the body is out of the world and
    /// given back when it returns. The solver moves a body at most 2 units per 0.02 s step, so
    /// speeds above PhysicsWorld::kMaxSpeed (100) are cut to it.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);

    /// A bullet gets continuous collision against other moving bodies and the swept trigger
    /// check (a trigger crossed within one step is still entered).
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    /// When on, the speed of the last SetVelocity (at most kMaxSpeed) is restored after every
    /// step, whatever the solver did to it; the direction is left to the solver.
    bool HoldsSpeed() const { return holdSpeed_; }
    void SetHoldSpeed(bool hold);

    /// True while the body is part of the physics world.
    bool IsInWorld() const { return record_ != nullptr; }

    /// Parks a body that the ball solver moves: it leaves the solver's steps, meets nothing and
    /// reports nothing, and contacts of it still buffered from the step under way are dropped; its
    /// object, this component and its colliders stay on, and its place and velocity are kept. Far
    /// cheaper than switching the object off and on again (a ball that lands and is fired again).
    /// False, and nothing done, when the solver does not hold the body (the library moves it, or
    /// it is not in the world): the caller then takes it out of play another way.
    bool Park();
    /// Puts a parked body back where it left the solver, at its object's place (a move of the
    /// object before the next step is followed, as for any ball); nothing for one not parked.
    void Unpark();
    /// From Park until Unpark, or until a change to its shapes, layers, kind or bullet flag, which
    /// puts it back into play in the library's hands.
    bool IsParked() const;

protected:
    void Enabled() override;
    void Disabled() override;

private:
    friend class Collider;

    void ReattachColliders();

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    // The colliders of the body being removed; a member so that a ball's landing allocates nothing.
    std::vector<Collider*> riders_;

    BodyType type_;
    Vec2 velocity_;
    bool bullet_ = false;
    bool holdSpeed_ = false;
};

}  // namespace platform
