#pragma once
// The base of the shapes that make a scene object solid, or a trigger that others pass through.
// A collider joins the body of the PhysicsBody on its own object; an object without a live
// PhysicsBody gets a static body per collider, which follows the object when it is moved.
// It is in the world while it is live (enabled, on an active object) and a PhysicsWorld exists.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class BodyRecord;
class PhysicsBody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider() = default;
    /// A copy takes the authored settings, never the original's place in the world.
    Collider(const Collider& other);
    ~Collider() override;

    /// Shift of the shape from its object's origin, in object space (scaled with the object).
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// A trigger reports what enters it and stops nothing.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    /// Surface friction, 0 and up; two surfaces use the square root of the product (default 0.2).
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    /// Bounciness, 0 (none) to 1 (keeps the normal speed); two surfaces use the larger (default 0).
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution);
    /// Impacts slower than this (world units per second) do not bounce; two surfaces use the
    /// smaller (default 1). A ball that must keep its speed sets 0.
    float RestitutionThreshold() const { return restitutionThreshold_; }
    void SetRestitutionThreshold(float threshold);
    /// Mass per square world unit, for dynamic bodies (default 1).
    float Density() const { return density_; }
    void SetDensity(float density);
    /// The physics layer, 0 to 15 (default 0). An out-of-range layer is logged and refused.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    /// The shape's bounds in the world, from its object's current transform (in the world or not).
    Aabb Bounds() const;
    /// The PhysicsBody on this collider's object, or nullptr (the collider then acts as static).
    PhysicsBody* AttachedBody() const;
    /// True while the collider is part of the physics world.
    bool IsInWorld() const { return body_ != nullptr; }
    /// A number that is new each time the collider enters the world and 0 while it is out, so that
    /// buffered events can tell the stay they saw from a later one.
    std::uint64_t WorldSerial() const { return serial_; }

    /// The shape in object space: offset applied, the object's scale not yet.
    virtual ColliderShape LocalShape() const = 0;

protected:
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;
    /// Derived colliders call this after their geometry changed; the shape in the world follows.
    void ShapeChanged();

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    /// Enters the world on the body of its object's PhysicsBody, or on a static body of its own.
    void Join();
    /// Leaves the world (its own static body goes with it).
    void Leave();
    /// The body it sat on is being destroyed with its shapes: forget it.
    void BodyGone();
    void MaterialChanged();

    PhysicsWorld* world_ = nullptr;
    BodyRecord* body_ = nullptr;
    BodyRecord* ownBody_ = nullptr;
    std::uint64_t serial_ = 0;

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.2f;
    float restitution_ = 0.0f;
    float restitutionThreshold_ = 1.0f;
    float density_ = 1.0f;
    int layer_ = 0;
};

}  // namespace platform
