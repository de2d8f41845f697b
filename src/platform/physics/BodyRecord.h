#pragma once
// Private to the physics sources: one body of the 2D world, the scene object it follows and the
// colliders whose shapes it carries. The PhysicsWorld creates and destroys records; components
// hold plain pointers to them while they are live. Names the library's types only by declaration.

#include <cstddef>
#include <cstdint>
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
class SolvedBalls;
struct SolvedBall;

/// What a body starts with.
struct BodySettings {
    BodyType type = BodyType::Static;
    Vec2 velocity;
    bool bullet = false;
    bool holdSpeed = false;
};

/// The one circle of a body that the ball solver moves, read from the library once when the body
/// is handed to it (any change of shape, material, layer or kind hands it over afresh).
struct BallShape {
    Collider* collider = nullptr;
    std::uint16_t category = 0;
    std::uint16_t mask = 0;
    float radius = 0.0f;
    /// The circle's centre in the body's own frame.
    Vec2 center;
};

class BodyRecord {
public:
    /// Whether the body suits the ball solver, as last worked out; Unknown after any change that
    /// could alter the answer.
    enum class Route : std::uint8_t { Unknown, Ball, Library };

    /// Creates the body in `world` at `object`'s place. `owner` is nullptr for a collider's own
    /// static body. With `deferred`, the library's body is made only when first needed (see
    /// IsDeferred). `fieldChanges` is the world's count of changes to its non-dynamic bodies (see
    /// FieldChanged), which the record adds to.
    BodyRecord(b2World& world, std::uint64_t& fieldChanges, SceneObject& object, PhysicsBody* owner,
               const BodySettings& settings, bool deferred = false);
    /// Destroys the body with every shape on it.
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    /// Leaves the world as the destructor does (the body destroyed, the solver's ball removed) but
    /// keeps the record's room, for Reuse.
    void Release();
    /// Makes a released record what the constructor makes, for `object`, keeping the room of its
    /// lists: a ball that lands and is launched again allocates nothing.
    void Reuse(SceneObject& object, PhysicsBody* owner, const BodySettings& settings, bool deferred = false);
    BodyRecord& operator=(const BodyRecord&) = delete;

    SceneObject& Object() const { return *object_; }
    PhysicsBody* Owner() const { return owner_; }
    /// The library's body; only while it has one (neither solved nor deferred).
    b2Body& Body() const { return *body_; }
    BodyType Type() const { return type_; }
    bool IsBullet() const { return bullet_; }

    // --- Shapes. ---
    void AddCollider(Collider& collider, LayerFilter filter);
    void RemoveCollider(Collider& collider);
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    /// The layer filter of each collider, in the order of Colliders().
    const std::vector<LayerFilter>& Filters() const { return filters_; }
    /// The object's world scale as last synced: the scale of the shapes.
    Vec2 SyncedScale() const { return syncedScale_; }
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
    void HoldSpeed(float speed);

    // --- Handing the body to the ball solver. ---
    Route CachedRoute() const { return route_; }
    void CacheRoute(Route route) { route_ = route; }
    /// True while the ball solver moves the body: the library's world holds no body for it, and its
    /// place, angle, velocity and circle live in a slot of the solver's balls (see SolvedBalls).
    /// Anything that needs the library's body (a change of shape, material, layer, kind or bullet
    /// flag) gives the body back to the library first.
    bool IsSolved() const { return solved_; }
    /// Hands the body to the ball solver with its circle `shape`, taking the library's place and
    /// velocity into a new slot of `balls`.
    void HandToSolver(const BallShape& shape, SolvedBalls& balls);
    /// Gives the body back to the library where the solver left it, with its shapes made again.
    void HandToLibrary();
    /// While solved: the ball as the solver holds it.
    const SolvedBall& Held() const;
    /// While solved: another ball left, and this one moved into its slot.
    void MovedToSlot(std::uint32_t slot) { slot_ = slot; }

    /// Takes a solved body out of the solver's balls and keeps what its slot held (its place, turn,
    /// velocity and circle), with no body in the library's world either: it moves, meets and reports
    /// nothing until Unpark. The world's walk keeps passing it by as it passed it while solved.
    /// False, and nothing done, for a body that is not solved.
    bool Park();
    /// A parked body goes back into the solver's balls as it left them, at its object's place as
    /// last synced (a move by the game since is taken at the next step, as for any held ball).
    /// Nothing for a body that is not parked.
    void Unpark();
    /// True from Park until Unpark, or until a change that needs the library's body makes it: the
    /// body is then the library's again, and the world routes it afresh at its next step.
    bool IsParked() const { return parked_; }

    /// True while a body made deferred waits for its first routing with no body in the library's
    /// world: a ball that the solver will take is never made there, where each one made and
    /// destroyed again costs the broad phase an insertion and a removal (a late game lands and
    /// launches hundreds a frame). The record holds its place, turn and velocity meanwhile; its
    /// colliders are listed without shapes. Anything that needs the library's body makes it first.
    bool IsDeferred() const { return deferred_; }
    /// A deferred body gets its body and shapes in the library's world, where it would have been
    /// made; nothing for any other.
    void MakeLibraryBody();

    /// Before a step: when the object was moved, turned or rescaled since the last sync, the body
    /// goes there and is woken. A solved body that was rescaled goes back to the library.
    void FollowObject();
    /// After a step: a moving body of the library's writes its place back to its object, and a
    /// held speed is restored. `libraryStepped` is false when the library's step was passed by
    /// (nothing in it had a velocity): a body at the root that has not moved since it last wrote
    /// its place back then has nothing to write.
    void WriteBack(bool libraryStepped = true);
    /// Counts a change to what a non-dynamic body is or where it lies (the shapes a ball can meet,
    /// and what the trigger lines overlap): its shapes, layers, kind or place. Nothing for a dynamic
    /// body, which neither the ball solver's field nor the triggers' overlap pass looks at.
    void FieldChanged() {
        if (type_ != BodyType::Dynamic) ++*fieldChanges_;
    }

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
    void CreateBody(Vec2 position, float angle, Vec2 velocity);
    b2Fixture* MakeFixture(Collider& collider, LayerFilter filter);
    /// A body in the solver's hands goes back to the library, to be routed afresh at the next step.
    void LeaveSolver();
    /// As LeaveSolver, and a deferred body is made: the library's body exists after it.
    void EnsureBody();
    SolvedBall& HeldBall();
    /// Refreshes the broad phase after a shape changed in place.
    void ShapesChanged();

    b2World* world_;
    std::uint64_t* fieldChanges_;
    b2Body* body_ = nullptr;
    SceneObject* object_;
    PhysicsBody* owner_;
    BodyType type_;
    bool bullet_;
    float heldSpeed_ = 0.0f;
    Route route_ = Route::Unknown;
    bool solved_ = false;
    bool deferred_ = false;
    // Parked (also deferred, with no body anywhere): the circle it had in the solver and where it
    // goes back to.
    bool parked_ = false;
    BallShape parkedShape_;
    SolvedBalls* parkedIn_ = nullptr;
    // While deferred: the velocity the body is to have.
    Vec2 pendingVelocity_;
    // While solved: where the ball is held.
    SolvedBalls* held_ = nullptr;
    std::uint32_t slot_ = 0;
    // The object's transform as last synced, to tell when the game moved it (while solved, the
    // held ball keeps it).
    Vec2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    Vec2 syncedScale_{1.0f, 1.0f};

    std::vector<Collider*> colliders_;
    std::vector<b2Fixture*> fixtures_;
    std::vector<LayerFilter> filters_;

    /// The object's transform as its own fields and its parent's (none, or one at the root): the
    /// same fields to the bit give the same world place, turn and scale.
    struct TransformFields {
        bool valid = false;
        Vec2 local;
        float rotation = 0.0f;
        Vec2 scale;
        const SceneObject* parent = nullptr;
        Vec2 parentPosition;
        float parentRotation = 0.0f;
        Vec2 parentScale;
    };
    /// The object's fields now; not valid under a parent that has a parent.
    TransformFields FieldsNow() const;
    /// Whether `fields` is valid and the object's are the same to the bit.
    bool Unchanged(const TransformFields& fields) const;
    // The object's fields when WriteBack last wrote them, the body not moved since: the same again
    // would be written the same.
    TransformFields written_;
    // The object's fields when the synced transform was last read from them: the same again would
    // read the same.
    TransformFields followed_;

    bool tracksPath_ = false;
    Vec2 pathStart_;
    std::vector<Vec2> waypoints_;
};

/// The collider that a shape belongs to.
Collider& ColliderOf(const b2Fixture& fixture);
/// The record of a body.
BodyRecord& RecordOf(const b2Body& body);

}  // namespace platform
