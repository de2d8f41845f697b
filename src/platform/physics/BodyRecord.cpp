#include "platform/physics/BodyRecord.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SolvedBalls.h"

namespace platform {
namespace {

// The same turn in the library's hands as in the solver's, to the bit.
constexpr float kDegreesPerRadian = SolvedBall::kDegreesPerRadian;
// Enough for the bounces of one step; a body stuck in a corner makes more, and then its path is
// only coarser.
constexpr size_t kMaxWaypoints = 16;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

b2Filter ToB2(LayerFilter filter) {
    b2Filter f;
    f.categoryBits = filter.category;
    f.maskBits = filter.mask;
    return f;
}

// The shape of a collider, built in place so that a live fixture keeps its contacts.
void BuildCircle(b2CircleShape& circle, const ColliderShape& s) {
    circle.m_p = ToB2(s.center);
    circle.m_radius = s.radius;
}

void BuildBox(b2PolygonShape& box, const ColliderShape& s) {
    box.SetAsBox(s.halfSize.x, s.halfSize.y, ToB2(s.center), 0.0f);
}

void BuildSegment(b2EdgeShape& edge, const ColliderShape& s) {
    edge.SetTwoSided(ToB2(s.a), ToB2(s.b));
}

}  // namespace

// The library hands out user data only through non-const accessors.
Collider& ColliderOf(const b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

BodyRecord& RecordOf(const b2Body& body) {
    return *reinterpret_cast<BodyRecord*>(const_cast<b2Body&>(body).GetUserData().pointer);
}

BodyRecord::BodyRecord(b2World& world, std::uint64_t& fieldChanges, SceneObject& object, PhysicsBody* owner,
                       const BodySettings& settings, bool deferred)
    : world_(&world),
      fieldChanges_(&fieldChanges),
      object_(&object),
      owner_(owner),
      type_(settings.type),
      bullet_(settings.bullet) {
    FieldChanged();
    syncedPosition_ = object.Position();
    syncedRotation_ = object.WorldRotation();
    syncedScale_ = object.WorldScale();
    deferred_ = deferred;
    pendingVelocity_ = settings.velocity;
    if (!deferred_) CreateBody(syncedPosition_, syncedRotation_ / kDegreesPerRadian, settings.velocity);
}

BodyRecord::~BodyRecord() {
    Release();
}

void BodyRecord::Release() {
    if (body_ || deferred_) FieldChanged();
    if (solved_) held_->Remove(slot_);
    solved_ = false;
    deferred_ = false;
    parked_ = false;
    parkedIn_ = nullptr;
    held_ = nullptr;
    if (body_) world_->DestroyBody(body_);
    body_ = nullptr;
    colliders_.clear();
    fixtures_.clear();
    filters_.clear();
    waypoints_.clear();
}

void BodyRecord::Reuse(SceneObject& object, PhysicsBody* owner, const BodySettings& settings, bool deferred) {
    Release();
    object_ = &object;
    owner_ = owner;
    type_ = settings.type;
    bullet_ = settings.bullet;
    FieldChanged();
    heldSpeed_ = 0.0f;
    route_ = Route::Unknown;
    slot_ = 0;
    tracksPath_ = false;
    pathStart_ = {};
    index = 0;
    written_.valid = false;
    followed_.valid = false;
    syncedPosition_ = object.Position();
    syncedRotation_ = object.WorldRotation();
    syncedScale_ = object.WorldScale();
    deferred_ = deferred;
    pendingVelocity_ = settings.velocity;
    if (!deferred_) CreateBody(syncedPosition_, syncedRotation_ / kDegreesPerRadian, settings.velocity);
}

void BodyRecord::CreateBody(Vec2 position, float angle, Vec2 velocity) {
    written_.valid = false;
    followed_.valid = false;
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = ToB2(position);
    def.angle = angle;
    def.linearVelocity = ToB2(velocity);
    def.bullet = bullet_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->CreateBody(&def);
}

void BodyRecord::LeaveSolver() {
    if (!solved_) return;
    HandToLibrary();
    route_ = Route::Unknown;
}

void BodyRecord::EnsureBody() {
    LeaveSolver();
    MakeLibraryBody();
}

void BodyRecord::MakeLibraryBody() {
    if (!deferred_) return;
    deferred_ = false;
    if (parked_) {
        // Back in play as the library's: the world's walk is to look at it again.
        parked_ = false;
        parkedIn_->NoteReturned(*this);
        parkedIn_ = nullptr;
    }
    CreateBody(syncedPosition_, syncedRotation_ / kDegreesPerRadian, pendingVelocity_);
    for (size_t i = 0; i < colliders_.size(); ++i) fixtures_[i] = MakeFixture(*colliders_[i], filters_[i]);
}

void BodyRecord::AddCollider(Collider& collider, LayerFilter filter) {
    LeaveSolver();
    FieldChanged();
    // A trigger is listed by its shape in the library's world (and no ball carries one).
    if (collider.IsTrigger()) MakeLibraryBody();
    fixtures_.push_back(deferred_ ? nullptr : MakeFixture(collider, filter));
    colliders_.push_back(&collider);
    filters_.push_back(filter);
    route_ = Route::Unknown;
}

b2Fixture* BodyRecord::MakeFixture(Collider& collider, LayerFilter filter) {
    ColliderShape shape = collider.LocalShape().Scaled(syncedScale_);
    b2CircleShape circle;
    b2PolygonShape box;
    b2EdgeShape edge;
    b2FixtureDef def;
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            BuildCircle(circle, shape);
            def.shape = &circle;
            break;
        case ColliderShape::Kind::Box:
            BuildBox(box, shape);
            def.shape = &box;
            break;
        case ColliderShape::Kind::Segment:
            BuildSegment(edge, shape);
            def.shape = &edge;
            break;
    }
    def.density = collider.Density();
    def.friction = collider.Friction();
    def.restitution = collider.Restitution();
    def.restitutionThreshold = collider.RestitutionThreshold();
    def.isSensor = collider.IsTrigger();
    def.filter = ToB2(filter);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    return body_->CreateFixture(&def);
}

void BodyRecord::RemoveCollider(Collider& collider) {
    LeaveSolver();
    FieldChanged();
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    const auto i = static_cast<size_t>(it - colliders_.begin());
    if (!deferred_) body_->DestroyFixture(fixtures_[i]);
    colliders_.erase(it);
    fixtures_.erase(fixtures_.begin() + static_cast<std::ptrdiff_t>(i));
    filters_.erase(filters_.begin() + static_cast<std::ptrdiff_t>(i));
    route_ = Route::Unknown;
}

b2Fixture* BodyRecord::FixtureOf(const Collider& collider) const {
    // A ball in the solver's hands (or not yet made) has no shapes in the library's world.
    if (solved_ || deferred_) return nullptr;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i] == &collider) return fixtures_[i];
    }
    return nullptr;
}

void BodyRecord::ApplyShape(b2Fixture& fixture, const Collider& collider) const {
    ColliderShape shape = collider.LocalShape().Scaled(syncedScale_);
    b2Shape* target = fixture.GetShape();
    switch (target->GetType()) {
        case b2Shape::e_circle:
            BuildCircle(*static_cast<b2CircleShape*>(target), shape);
            break;
        case b2Shape::e_polygon:
            BuildBox(*static_cast<b2PolygonShape*>(target), shape);
            break;
        case b2Shape::e_edge:
            BuildSegment(*static_cast<b2EdgeShape*>(target), shape);
            break;
        default:
            break;
    }
}

void BodyRecord::ShapesChanged() {
    written_.valid = false;
    body_->ResetMassData();
    // Setting the same transform refreshes every shape's bounds in the broad phase.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    body_->SetAwake(true);
}

void BodyRecord::Reshape(const Collider& collider) {
    EnsureBody();
    FieldChanged();
    if (b2Fixture* fixture = FixtureOf(collider)) {
        ApplyShape(*fixture, collider);
        ShapesChanged();
        route_ = Route::Unknown;
    }
}

void BodyRecord::Rematerial(const Collider& collider) {
    EnsureBody();
    FieldChanged();
    b2Fixture* fixture = FixtureOf(collider);
    if (!fixture) return;
    route_ = Route::Unknown;
    fixture->SetFriction(collider.Friction());
    fixture->SetRestitution(collider.Restitution());
    fixture->SetRestitutionThreshold(collider.RestitutionThreshold());
    fixture->SetSensor(collider.IsTrigger());
    if (fixture->GetDensity() != collider.Density()) {
        fixture->SetDensity(collider.Density());
        body_->ResetMassData();
    }
    // Contacts mix the two materials when they are made; existing ones are told again.
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (c->GetFixtureA() != fixture && c->GetFixtureB() != fixture) continue;
        c->ResetFriction();
        c->ResetRestitution();
        c->ResetRestitutionThreshold();
    }
}

void BodyRecord::Refilter(const Collider& collider, LayerFilter filter) {
    EnsureBody();
    FieldChanged();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i] == &collider) filters_[i] = filter;
    }
    if (b2Fixture* fixture = FixtureOf(collider)) fixture->SetFilterData(ToB2(filter));
    route_ = Route::Unknown;
}

void BodyRecord::SetType(BodyType type) {
    EnsureBody();
    // Counted as the kind it was and as the kind it becomes: either may be in the field.
    FieldChanged();
    type_ = type;
    FieldChanged();
    written_.valid = false;
    body_->SetType(ToB2(type));
    route_ = Route::Unknown;
}

void BodyRecord::SetBullet(bool bullet) {
    EnsureBody();
    bullet_ = bullet;
    body_->SetBullet(bullet);
    route_ = Route::Unknown;
}

Vec2 BodyRecord::Velocity() const {
    if (solved_) return Held().velocity;
    if (deferred_) return pendingVelocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void BodyRecord::SetVelocity(Vec2 velocity) {
    if (solved_) {
        HeldBall().SetVelocity(velocity);
        return;
    }
    if (deferred_) {
        pendingVelocity_ = velocity;
        return;
    }
    body_->SetLinearVelocity(ToB2(velocity));
}

void BodyRecord::HoldSpeed(float speed) {
    heldSpeed_ = speed;
    if (!solved_) return;
    SolvedBall& ball = HeldBall();
    ball.heldSpeed = speed;
    ball.speedKept = false;
}

const SolvedBall& BodyRecord::Held() const {
    return (*held_)[slot_];
}

SolvedBall& BodyRecord::HeldBall() {
    return (*held_)[slot_];
}

void BodyRecord::HandToSolver(const BallShape& shape, SolvedBalls& balls) {
    if (solved_) return;
    SolvedBall ball;
    if (deferred_) {
        // What the library's body would hold: made at the synced place and turn, moved there since.
        ball.place = syncedPosition_;
        ball.velocity = pendingVelocity_;
        ball.angle = syncedRotation_ / kDegreesPerRadian;
    } else {
        const b2Vec2& p = body_->GetPosition();
        const b2Vec2& v = body_->GetLinearVelocity();
        ball.place = {p.x, p.y};
        ball.velocity = {v.x, v.y};
        ball.angle = body_->GetAngle();
    }
    ball.radius = shape.radius;
    ball.heldSpeed = heldSpeed_;
    ball.category = shape.category;
    ball.mask = shape.mask;
    ball.center = shape.center;
    ball.collider = shape.collider;
    ball.object = object_;
    ball.record = this;
    ball.syncedPosition = syncedPosition_;
    ball.syncedRotation = syncedRotation_;
    ball.syncedScale = syncedScale_;
    held_ = &balls;
    slot_ = balls.Add(ball);
    // Out of the library's world, the ball costs it nothing in its steps; the body is made again
    // from the held ball when the library takes it back.
    if (body_) world_->DestroyBody(body_);
    body_ = nullptr;
    std::fill(fixtures_.begin(), fixtures_.end(), nullptr);
    deferred_ = false;
    solved_ = true;
}

bool BodyRecord::Park() {
    if (!solved_) return false;
    const SolvedBall& ball = Held();
    syncedPosition_ = ball.syncedPosition;
    syncedRotation_ = ball.syncedRotation;
    syncedScale_ = ball.syncedScale;
    pendingVelocity_ = ball.velocity;
    parkedShape_ = BallShape{ball.collider, ball.category, ball.mask, ball.radius, ball.center};
    parkedIn_ = held_;
    held_->Remove(slot_);
    held_ = nullptr;
    solved_ = false;
    // Waiting with no body, as a deferred one does: its place and velocity are read and set there.
    deferred_ = true;
    parked_ = true;
    return true;
}

void BodyRecord::Unpark() {
    if (!parked_) return;
    parked_ = false;
    SolvedBalls& balls = *parkedIn_;
    parkedIn_ = nullptr;
    HandToSolver(parkedShape_, balls);
}

void BodyRecord::HandToLibrary() {
    if (!solved_) return;
    const SolvedBall ball = Held();
    syncedPosition_ = ball.syncedPosition;
    syncedRotation_ = ball.syncedRotation;
    syncedScale_ = ball.syncedScale;
    held_->Return(slot_);
    held_ = nullptr;
    solved_ = false;
    CreateBody(ball.place, ball.angle, ball.velocity);
    for (size_t i = 0; i < colliders_.size(); ++i) fixtures_[i] = MakeFixture(*colliders_[i], filters_[i]);
}

void BodyRecord::FollowObject() {
    if (solved_) {
        if (HeldBall().FollowObject()) return;
        // Rescaled: its shapes are made again in the library's hands.
        EnsureBody();
    }
    if (deferred_) {
        // Taken as the library's body would take them, without a body to move.
        const Vec2 scale = object_->WorldScale();
        if (scale != syncedScale_) {
            syncedScale_ = scale;
            route_ = Route::Unknown;
        }
        syncedPosition_ = object_->Position();
        syncedRotation_ = object_->WorldRotation();
        return;
    }
    // A block still for a turn: its fields as they were when its transform was last read.
    if (Unchanged(followed_)) return;
    const Vec2 scale = object_->WorldScale();
    const bool rescaled = scale != syncedScale_;
    if (rescaled) {
        syncedScale_ = scale;
        for (size_t i = 0; i < colliders_.size(); ++i) ApplyShape(*fixtures_[i], *colliders_[i]);
        body_->ResetMassData();
        route_ = Route::Unknown;
    }
    const Vec2 position = object_->Position();
    const float rotation = object_->WorldRotation();
    followed_ = FieldsNow();
    if (!rescaled && position == syncedPosition_ && rotation == syncedRotation_) return;
    FieldChanged();
    syncedPosition_ = position;
    syncedRotation_ = rotation;
    body_->SetTransform(ToB2(position), rotation / kDegreesPerRadian);
    written_.valid = false;
    // A sleeping body that is only moved would keep its old contacts.
    body_->SetAwake(true);
}

void BodyRecord::WriteBack(bool libraryStepped) {
    if (type_ == BodyType::Static || solved_) return;
    // Without a library step no body moved and none has a velocity (else the step is taken) to
    // restore a speed to. The same place and turn written through the same parent's transform give
    // the object what it holds already: a late game's blocks, still for a turn, write nothing.
    if (!libraryStepped && Unchanged(written_)) return;
    if (heldSpeed_ > 0.0f) {
        const b2Vec2 v = body_->GetLinearVelocity();
        const float speed = v.Length();
        if (speed > b2_epsilon && speed != heldSpeed_) body_->SetLinearVelocity((heldSpeed_ / speed) * v);
    }
    const b2Vec2& p = body_->GetPosition();
    const float degrees = body_->GetAngle() * kDegreesPerRadian;
    SceneObject* parent = object_->Parent();
    object_->SetPosition({p.x, p.y});
    object_->SetRotation(parent ? degrees - parent->WorldRotation() : degrees);
    // What the object reads back, so that only a move by the game counts as a move.
    syncedPosition_ = object_->Position();
    syncedRotation_ = object_->WorldRotation();
    written_ = FieldsNow();
    followed_ = written_;
}

BodyRecord::TransformFields BodyRecord::FieldsNow() const {
    const SceneObject& o = *object_;
    TransformFields f;
    f.local = o.LocalPosition();
    f.rotation = o.Rotation();
    f.scale = o.Scale();
    f.parent = o.Parent();
    // Only a parent at the root is kept: deeper, its own parents' transforms count too.
    f.valid = !f.parent || !f.parent->Parent();
    if (!f.parent) return f;
    f.parentPosition = f.parent->LocalPosition();
    f.parentRotation = f.parent->Rotation();
    f.parentScale = f.parent->Scale();
    return f;
}

bool BodyRecord::Unchanged(const TransformFields& f) const {
    if (!f.valid) return false;
    const SceneObject& o = *object_;
    const SceneObject* parent = o.Parent();
    if (parent != f.parent || !SameBits(o.LocalPosition(), f.local) || !SameBits(o.Rotation(), f.rotation) ||
        !SameBits(o.Scale(), f.scale)) {
        return false;
    }
    return !parent ||
           (!parent->Parent() && SameBits(parent->LocalPosition(), f.parentPosition) &&
            SameBits(parent->Rotation(), f.parentRotation) && SameBits(parent->Scale(), f.parentScale));
}

void BodyRecord::BeginPath() {
    const b2Vec2& p = body_->GetPosition();
    pathStart_ = {p.x, p.y};
    waypoints_.clear();
    tracksPath_ = true;
}

void BodyRecord::AddWaypoint() {
    if (!tracksPath_ || waypoints_.size() >= kMaxWaypoints) return;
    const b2Vec2& p = body_->GetPosition();
    waypoints_.push_back({p.x, p.y});
}

}  // namespace platform
