#pragma once
// Private to the physics sources: one body of the 2D world, the scene object it follows and the
// colliders whose shapes it carries. The PhysicsWorld creates and destroys records; components
// hold plain pointers to them while they are live. Names the library's types only by declaration.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/BodyType.h"
#include "platform/physics/PhysicsLayers.h"

class b2Body;
class b2Fixture;
class b2World;

namespace platform {

class Collider;
class PhysicsBody;
class SceneObject;

/// What a body starts with.
struct BodySettings {
    BodyType type = BodyType::Static;
    Vec2 velocity;
    bool bullet = false;
    bool holdSpeed = false;
};

class BodyRecord {
public:
    /// Creates the body in `world` at `object`'s place. `owner` is nullptr for a collider's own
    /// static body.
    BodyRecord(b2World& world, SceneObject& object, PhysicsBody* owner, const BodySettings& settings);
    /// Destroys the body with every shape on it.
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    SceneObject& Object() const { return *object_; }
    PhysicsBody* Owner() const { return owner_; }
    b2Body& Body() const { return *body_; }
    BodyType Type() const { return type_; }
    bool IsBullet() const { return bullet_; }

    // --- Shapes. ---
    void AddCollider(Collider& collider, LayerFilter filter);
    void RemoveCollider(Collider& collider);
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    /// The shape of `collider` follows its current geometry and the object's scale.
    void Reshape(const Collider& collider);
    /// The shape of `collider` takes its material (friction, restitution, density, trigger flag).
    void Rematerial(const Collider& collider);
    void Refilter(const Collider& collider, LayerFilter filter);

    // --- Motion. ---
    void SetType(BodyType type);
    void SetBullet(bool bullet);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Speed restored after every step, or 0 for none.
    void HoldSpeed(float speed) { heldSpeed_ = speed; }

    /// Before a step: when the object was moved, turned or rescaled since the last sync, the body
    /// goes there and is woken.
    void FollowObject();
    /// After a step: a moving body writes its place back to its object, and a held speed is
    /// restored.
    void WriteBack();

    // --- The path of a bullet through one step, for the swept trigger check. ---
    void BeginPath();
    /// A place the body passed during the step (where it struck something).
    void AddWaypoint();
    Vec2 PathStart() const { return pathStart_; }
    const std::vector<Vec2>& Waypoints() const { return waypoints_; }
    bool TracksPath() const { return tracksPath_; }
    void EndPath() { tracksPath_ = false; }

    /// Position in the world's list of bodies (kept by the world).
    std::size_t index = 0;

    /// The shape that `collider` has on this body, or nullptr.
    b2Fixture* FixtureOf(const Collider& collider) const;

private:
    void ApplyShape(b2Fixture& fixture, const Collider& collider) const;
    /// Refreshes the broad phase after a shape changed in place.
    void ShapesChanged();

    b2Body* body_ = nullptr;
    SceneObject* object_;
    PhysicsBody* owner_;
    BodyType type_;
    bool bullet_;
    float heldSpeed_ = 0.0f;
    std::vector<Collider*> colliders_;
    std::vector<b2Fixture*> fixtures_;

    // The object's transform as last synced, to tell when the game moved it.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    Vec2 syncedScale_{1.0f, 1.0f};

    bool tracksPath_ = false;
    Vec2 pathStart_;
    std::vector<Vec2> waypoints_;
};

/// The collider that a shape belongs to.
Collider& ColliderOf(const b2Fixture& fixture);
/// The record of a body.
BodyRecord& RecordOf(const b2Body& body);

}  // namespace platform
