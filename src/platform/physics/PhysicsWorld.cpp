#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/BallSolver.h"
#include "platform/physics/BodyRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/SolvedBalls.h"
#include "platform/physics/TriggerOverlapPass.h"
#include "platform/physics/TriggerSweep.h"

namespace platform {
namespace {

// Copies what began during the step into the buffer: the world is locked while it calls.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(ContactBuffer& buffer) : buffer_(buffer) {}

    void BeginContact(b2Contact* contact) override {
        const b2Fixture& fa = *contact->GetFixtureA();
        const b2Fixture& fb = *contact->GetFixtureB();
        if (fa.IsSensor() || fb.IsSensor()) {
            buffer_.AddTrigger(ColliderOf(fa), ColliderOf(fb));
            return;
        }
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int points = contact->GetManifold()->pointCount;
        b2Vec2 point = manifold.points[0];
        if (points > 1) point = 0.5f * (manifold.points[0] + manifold.points[1]);
        buffer_.AddContact(ColliderOf(fa), ColliderOf(fb), {point.x, point.y},
                           {manifold.normal.x, manifold.normal.y});
        // Where a bullet struck something lies on its path through the step.
        RecordOf(*fa.GetBody()).AddWaypoint();
        RecordOf(*fb.GetBody()).AddWaypoint();
    }

private:
    ContactBuffer& buffer_;
};

class RayCollector final : public b2RayCastCallback {
public:
    explicit RayCollector(std::uint32_t layerMask) : layerMask_(layerMask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (fixture->IsSensor() || (fixture->GetFilterData().categoryBits & layerMask_) == 0) return -1.0f;
        hit = RayHit{&ColliderOf(*fixture), {point.x, point.y}, {normal.x, normal.y}, fraction};
        // Clipping the ray here leaves only nearer shapes to report.
        return fraction;
    }

    std::optional<RayHit> hit;

private:
    std::uint32_t layerMask_;
};

/// Whether the eight bodies from `flags` on are all held by the solver (each flag 0 or 1).
bool AllHeld(const std::uint8_t* flags) {
    std::uint64_t eight;
    std::memcpy(&eight, flags, sizeof eight);
    return eight == 0x0101010101010101ull;
}

}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0.0f, 0.0f)};
    ContactBuffer buffer;
    ContactRecorder recorder{buffer};
    TriggerSweep sweep;
    TriggerOverlapPass overlaps;
    PhysicsLayers layers;
    // The balls in the solver's hands; before the bodies, whose records leave it when destroyed.
    SolvedBalls held;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    // Records of removed bodies, released, to be reused by the next bodies added.
    std::vector<std::unique_ptr<BodyRecord>> spareRecords;
    // Per body, in the order of `bodies`: whether the solver holds it, so that the walk over the
    // library's bodies passes it by without touching its record.
    std::vector<std::uint8_t> heldBySolver;
    std::vector<b2Fixture*> triggers;
    std::vector<BodyRecord*> bullets;
    BallSolver ballSolver;
    Solver solver = kDefaultSolver;
    // This step's bodies that the ball solver's balls can meet.
    std::vector<BodyRecord*> fixed;
    // The bodies the library moves: only they have a place to write back after its step.
    std::vector<BodyRecord*> moving;
    // Bodies made deferred since the last step, to be routed at the next one (or at a query).
    std::vector<BodyRecord*> deferred;
    // Whether the library has anything to move in this step: a dynamic body, or another one with a
    // velocity of its own. Worked out in BeforeStep.
    bool libraryMoves = true;
    // Library steps passed by since the last one taken.
    int stepsPassed = 0;
    // The library's step was taken in this step.
    bool libraryStepped = false;
    // The count of field changes (below) when the library's step was last taken.
    std::uint64_t fieldChangesAtLibraryStep = 0;
    std::uint64_t lastSerial = 0;
    // Changes to the non-dynamic bodies (see BodyRecord::FieldChanged), and the count when the
    // triggers' overlap pass last ran: with none since, the pass would find the same pairs and
    // report nothing new.
    std::uint64_t fieldChanges = 0;
    std::uint64_t overlapsRunAt = 0;
    bool overlapsRan = false;
    long long steps = 0;
    double stepSeconds = 0.0;

    Impl() {
        world.SetContactListener(&recorder);
        // A body that is only ever moved by setting its place must not fall asleep on its contacts.
        world.SetAllowSleeping(false);
    }

    void BeforeStep();
    /// The solver's balls follow their objects; those it no longer holds join the library's walk.
    void FollowHeldBalls();
    /// Hands `body` to the ball solver or back to the library, as the choice and the body say.
    bool RouteToSolver(BodyRecord& body);
    /// Routes the bodies still deferred now, as the next step would: a query then meets every body
    /// that the library is to move.
    void SettleDeferred();
    /// Runs the library's step, or passes it by when it could change nothing (see WorldStep).
    void LibraryStep(float stepSeconds);
    void AfterStep(float stepSeconds);
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::NameLayer(int layer, std::string name) {
    const std::string shown = name;
    if (!impl_->layers.Name(layer, std::move(name))) {
        Log::Error("Physics layer " + std::to_string(layer) + " cannot be named '" + shown + "'");
    }
}

int PhysicsWorld::LayerNamed(std::string_view name) const {
    return impl_->layers.Find(name);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (!PhysicsLayers::IsValid(a) || !PhysicsLayers::IsValid(b)) {
        Log::Error("Physics layers " + std::to_string(a) + " and " + std::to_string(b) + " do not exist");
        return;
    }
    impl_->layers.SetCollide(a, b, collide);
    for (const auto& body : impl_->bodies) {
        for (Collider* c : body->Colliders()) {
            if (c->Layer() == a || c->Layer() == b) body->Refilter(*c, impl_->layers.FilterOf(c->Layer()));
        }
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return impl_->layers.Collide(a, b);
}

const PhysicsLayers& PhysicsWorld::Layers() const {
    return impl_->layers;
}

void PhysicsWorld::SetSolver(Solver solver) {
    impl_->solver = solver;
}

PhysicsWorld::Solver PhysicsWorld::GetSolver() const {
    return impl_->solver;
}

std::optional<RayHit> PhysicsWorld::RayCast(Vec2 from, Vec2 to, std::uint32_t layerMask) const {
    if ((to - from).Length() <= b2_epsilon) return std::nullopt;
    impl_->SettleDeferred();
    RayCollector collector(layerMask);
    impl_->world.RayCast(&collector, {from.x, from.y}, {to.x, to.y});
    return collector.hit;
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

long long PhysicsWorld::StepCount() const {
    return impl_->steps;
}

double PhysicsWorld::StepSeconds() const {
    return impl_->stepSeconds;
}

bool PhysicsWorld::Impl::RouteToSolver(BodyRecord& body) {
    using Route = BodyRecord::Route;
    // Whether a body suits changes only with its shapes or kind, so it is worked out again only then.
    BallShape shape;
    // A ball fired again is looked at afresh and handed over at once: its shape is read once.
    bool shapeRead = false;
    if (body.CachedRoute() == Route::Unknown) {
        // Looked at afresh in the library's hands, where its shapes are (or, while deferred, from its
        // colliders).
        body.HandToLibrary();
        shapeRead = BallSolver::Suits(body, shape);
        body.CacheRoute(shapeRead ? Route::Ball : Route::Library);
    }
    const bool solved = solver == Solver::Balls && body.CachedRoute() == Route::Ball;
    // A body made deferred that the library moves after all is made there now.
    if (!solved) body.MakeLibraryBody();
    if (solved == body.IsSolved()) return solved;
    if (solved) {
        if (!shapeRead) BallSolver::Suits(body, shape);
        body.HandToSolver(shape, held);
    } else {
        body.HandToLibrary();
    }
    return solved;
}

void PhysicsWorld::Impl::SettleDeferred() {
    for (BodyRecord* body : deferred) {
        if (!body->IsDeferred()) continue;
        body->FollowObject();
        if (RouteToSolver(*body)) heldBySolver[body->index] = 1;
    }
    deferred.clear();
}

void PhysicsWorld::Impl::FollowHeldBalls() {
    if (solver != Solver::Balls) {
        while (!held.empty()) held[0].record->HandToLibrary();
    }
    held.FollowObjects();
    for (BodyRecord* body : held.TakeReturned()) heldBySolver[body->index] = 0;
}

void PhysicsWorld::Impl::BeforeStep() {
    bullets.clear();
    fixed.clear();
    moving.clear();
    // Every body is routed below, the deferred ones with the rest.
    deferred.clear();
    libraryMoves = solver != Solver::Balls;
    FollowHeldBalls();
    const bool sweeps = !triggers.empty();
    const size_t count = bodies.size();
    for (size_t i = 0; i < count; ++i) {
        // In a late game nearly every body is a ball the solver holds: eight at a time pass by.
        while (i + 8 <= count && AllHeld(&heldBySolver[i])) i += 8;
        if (i == count) break;
        if (heldBySolver[i]) continue;
        BodyRecord* body = bodies[i].get();
        body->FollowObject();
        // A body the library keeps and has made (a block, a wall) has nothing to be handed over:
        // routing it would change nothing, and the field's sixty are passed every step.
        const bool kept =
            body->CachedRoute() == BodyRecord::Route::Library && !body->IsDeferred() && !body->IsSolved();
        if (!kept && RouteToSolver(*body)) {
            heldBySolver[i] = 1;
            continue;
        }
        if (body->Type() != BodyType::Static) {
            moving.push_back(body);
            const b2Body& b = body->Body();
            const bool drifts = b.GetLinearVelocity() != b2Vec2_zero || b.GetAngularVelocity() != 0.0f;
            libraryMoves = libraryMoves || body->Type() == BodyType::Dynamic || drifts;
            // A kinematic body with a velocity of its own moves in the library's step.
            if (drifts) body->FieldChanged();
        }
        if (body->Type() != BodyType::Dynamic) {
            fixed.push_back(body);
        } else if (sweeps && body->IsBullet()) {
            body->BeginPath();
            bullets.push_back(body);
        }
    }
}

void PhysicsWorld::Impl::LibraryStep(float stepSeconds) {
    libraryStepped = false;
    // With the balls in the solver's hands, the library's step of a field of blocks that only the
    // game moves (by setting their places) integrates nothing, pairs nothing (only a dynamic body
    // pairs) and leaves every place as it was, yet costs it an island and its timers for every
    // block. Passed by then; still taken at least every kMostStepsPassed steps, since it also
    // empties the broad phase's buffer of moved shapes, which each body destroyed searches.
    constexpr int kMostStepsPassed = 10;
    // Only a body of the library's made or moved puts a shape in that buffer (a body destroyed takes
    // its own out), and with nothing dynamic in it that is a change to the field: with none since
    // the last step taken, the buffer is empty and there is nothing to tidy.
    const bool buffered = fieldChanges != fieldChangesAtLibraryStep;
    if (!libraryMoves && (stepsPassed < kMostStepsPassed || !buffered)) {
        stepsPassed = std::min(stepsPassed + 1, kMostStepsPassed);
        return;
    }
    stepsPassed = 0;
    fieldChangesAtLibraryStep = fieldChanges;
    world.Step(stepSeconds, kVelocityIterations, kPositionIterations);
    libraryStepped = true;
}

void PhysicsWorld::Impl::AfterStep(float stepSeconds) {
    if (!held.empty()) ballSolver.Step(held, fixed, fieldChanges, stepSeconds, buffer);
    for (BodyRecord* body : moving) body->WriteBack(libraryStepped);
    if (triggers.empty()) return;
    sweep.Run(world, bullets, buffer);
    if (overlapsRan && overlapsRunAt == fieldChanges) return;
    overlaps.Run(world, triggers, buffer);
    overlapsRan = true;
    overlapsRunAt = fieldChanges;
}

void PhysicsWorld::WorldStep(float stepSeconds) {
    const auto start = std::chrono::steady_clock::now();
    impl_->BeforeStep();
    impl_->LibraryStep(stepSeconds);
    impl_->AfterStep(stepSeconds);
    ++impl_->steps;
    impl_->buffer.Dispatch();
    impl_->stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

BodyRecord& PhysicsWorld::AddBody(SceneObject& object, PhysicsBody* owner, const BodySettings& settings) {
    // A dynamic bullet made while the ball solver is chosen is most likely a ball that the solver
    // takes at the next step: it waits for that without a body in the library's world.
    const bool deferred =
        impl_->solver == Solver::Balls && settings.type == BodyType::Dynamic && settings.bullet;
    std::unique_ptr<BodyRecord> record;
    if (impl_->spareRecords.empty()) {
        record = std::make_unique<BodyRecord>(impl_->world, impl_->fieldChanges, object, owner, settings,
                                              deferred);
    } else {
        record = std::move(impl_->spareRecords.back());
        impl_->spareRecords.pop_back();
        record->Reuse(object, owner, settings, deferred);
    }
    if (settings.holdSpeed) record->HoldSpeed(std::min(settings.velocity.Length(), kMaxSpeed));
    record->index = impl_->bodies.size();
    if (deferred) impl_->deferred.push_back(record.get());
    impl_->bodies.push_back(std::move(record));
    impl_->heldBySolver.push_back(0);
    return *impl_->bodies.back();
}

void PhysicsWorld::RemoveBody(BodyRecord& body) {
    auto& bodies = impl_->bodies;
    const size_t i = body.index;
    if (i >= bodies.size() || bodies[i].get() != &body) return;
    for (Collider* c : body.Colliders()) {
        if (c->IsTrigger()) RemoveTrigger(*c);
    }
    // Returned balls wait only between a change and the next step: mostly there are none.
    if (!impl_->held.NoneReturned()) impl_->held.ForgetReturned(body);
    // Made since the last step (deferred then, perhaps made in the library since): the record may
    // be freed below, so the list must not keep it. The list is empty after every step.
    if (!impl_->deferred.empty()) std::erase(impl_->deferred, &body);
    auto& held = impl_->heldBySolver;
    if (i + 1 != bodies.size()) {
        std::swap(bodies[i], bodies.back());
        std::swap(held[i], held.back());
        bodies[i]->index = i;
        // The field's shapes are filed in the order of the bodies: one moved up changes it.
        bodies[i]->FieldChanged();
    }
    // Released now, as destroying it did: the body leaves the library's world at once.
    bodies.back()->Release();
    // A late game lands and launches a thousand balls a volley; more spares than that are the
    // leftovers of a cleared scene.
    constexpr std::size_t kMostSpareRecords = 2048;
    if (impl_->spareRecords.size() < kMostSpareRecords)
        impl_->spareRecords.push_back(std::move(bodies.back()));
    bodies.pop_back();
    held.pop_back();
}

void PhysicsWorld::AddTrigger(Collider& trigger) {
    if (!trigger.body_) return;
    b2Fixture* fixture = trigger.body_->FixtureOf(trigger);
    auto& list = impl_->triggers;
    if (fixture && std::find(list.begin(), list.end(), fixture) == list.end()) list.push_back(fixture);
}

void PhysicsWorld::RemoveTrigger(Collider& trigger) {
    if (!trigger.body_) return;
    b2Fixture* fixture = trigger.body_->FixtureOf(trigger);
    std::erase(impl_->triggers, fixture);
}

void PhysicsWorld::Forget(const Collider& collider) {
    impl_->buffer.Forget(collider);
}

std::uint64_t PhysicsWorld::NextSerial() {
    return ++impl_->lastSerial;
}

}  // namespace platform
