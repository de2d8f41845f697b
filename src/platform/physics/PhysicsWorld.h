#pragma once
// The physics world: a subsystem that owns the 2D world (no gravity), steps it in the frame's fixed
// physics steps, and then hands the contacts and trigger entries of the step to the components of
// the objects involved. Add one to the engine (engine.AddSubsystem) before the first scene.
//
// One world step:
//   1. bodies whose object was moved (or rescaled) since the last step are put there and woken;
//      with the ball solver chosen, a dynamic bullet made since the last step gets a body in the
//      library only now, and only if the solver does not take it (a query before the step routes
//      it at once), so that a ball launched again costs the library nothing;
//   2. the world is stepped; with the ball solver chosen and nothing for the library to move (no
//      dynamic body, no velocity on any other), the library's step is passed by, as it would
//      change nothing, though taken at least every tenth step to keep its broad phase tidy;
//   3. moving bodies write their place back to their objects;
//   3b. with the ball solver chosen, the balls (see BallSolver: dynamic bullet circles that bounce
//      without losing speed on a layer that does not reach itself) are swept against the static
//      and kinematic shapes at their places after the world's step, in place of the library;
//   4. bullets are checked along their path against triggers they jumped over (triggers get no
//      continuous collision), and triggers on non-dynamic bodies are checked against the other
//      non-dynamic colliders they overlap (the solver pairs nothing without a dynamic body);
//   5. the step's contacts and trigger entries, de-duplicated, reach the contact-began and
//      trigger-entered steps of every live component on both objects, while both are still live.
//      The world is unlocked then: a handler may move, deactivate or create objects.
//
// Fastest ball: the solver moves a body at most 2 world units per step, so at 0.02 s steps no body
// goes faster than kMaxSpeed = 100 units per second, at any game speed factor.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Subsystem.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/BodyType.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RayHit.h"

namespace platform {

class BodyRecord;
class Collider;
class PhysicsBody;
struct BodySettings;
class SceneObject;

class PhysicsWorld : public Subsystem {
public:
    /// World units per second that no body exceeds (2 units per 0.02 s step).
    static constexpr float kMaxSpeed = 100.0f;
    /// The solver's iterations per step, velocity and position.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// What moves the balls: the library, or the continuous solver made for them. Every other
    /// body and pair stays with the library either way.
    enum class Solver : std::int32_t { Box2D = 0, Balls = 1 };
    /// The solver a world starts with.
    static constexpr Solver kDefaultSolver = Solver::Balls;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Layers: which colliders reach which. Every layer reaches every layer at first. ---
    /// Names a layer (0 to 15). Refused with a log line when out of range or the name is taken.
    void NameLayer(int layer, std::string name);
    /// The layer with this name, or -1.
    int LayerNamed(std::string_view name) const;
    /// Whether colliders on `a` and `b` touch (symmetric); applies at once to colliders in the world.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    const PhysicsLayers& Layers() const;

    /// Chooses the solver of the balls; best before the first step (a ball in flight goes on from
    /// where it is with its velocity). Balls moved by the solver are not seen by RayCast (below).
    void SetSolver(Solver solver);
    Solver GetSolver() const;

    // --- Queries. ---
    /// The nearest solid (non-trigger) collider that the segment `from`-`to` enters, among the
    /// layers in `layerMask` (bit n for layer n); nothing for a segment of zero length.
    /// Sees the library's bodies only: with Solver::Balls chosen, the balls that the ball solver
    /// moves are not met, and the ray goes on to what lies behind them; every other body (static,
    /// kinematic, and dynamic bodies the solver does not take) is met whichever solver is chosen.
    /// The bot aims with it at blocks and walls alone, which both solvers leave to the library.
    std::optional<RayHit> RayCast(Vec2 from, Vec2 to, std::uint32_t layerMask = PhysicsLayers::kAll) const;
    /// Bodies in the world (a collider without a PhysicsBody counts its own static body).
    int BodyCount() const;
    /// World steps taken since the world was made.
    long long StepCount() const;
    /// Wall-clock seconds spent in world steps since the world was made (the dispatch to the
    /// components included), for benchmarks that split a frame into its parts.
    double StepSeconds() const;

    /// The subsystem's world step (see above). Called by the engine.
    void WorldStep(float stepSeconds) override;

private:
    friend class Collider;
    friend class PhysicsBody;

    struct Impl;

    /// A new body at `object`'s place; `owner` is nullptr for a collider's own static body.
    BodyRecord& AddBody(SceneObject& object, PhysicsBody* owner, const BodySettings& settings);
    void RemoveBody(BodyRecord& body);
    void AddTrigger(Collider& trigger);
    void RemoveTrigger(Collider& trigger);
    /// The collider is going away: buffered events drop it.
    void Forget(const Collider& collider);
    std::uint64_t NextSerial();

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
