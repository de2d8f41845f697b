/*
 * Catches triggers a fast circle passes through within one step. Each circle's path is laid out in
 * world space as a chain of points kept in `path_`, one box around the whole chain gathers
 * candidate fixtures, and a distance test per leg decides. The path is read from the bullet's
 * record, so it has to be complete before `Run` and is closed there.
 */
#include "platform/physics/TriggerSweep.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/ShapeQuery.h"

namespace platform {
namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

// The distance below which the library itself counts two shapes as overlapping.
constexpr float kTouching = 10.0f * b2_epsilon;

}  // namespace

void TriggerSweep::Run(const b2World& world, const std::vector<BodyRecord*>& bullets, ContactBuffer& out) {
    for (BodyRecord* bullet : bullets) {
        if (!bullet->TracksPath()) continue;
        for (b2Fixture* f = bullet->Body().GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() == b2Shape::e_circle) SweepCircle(world, *bullet, *f, out);
        }
        // Only after the last circle: each sweep reads the same start and waypoints.
        bullet->EndPath();
    }
}

void TriggerSweep::SweepCircle(const b2World& world, const BodyRecord& bullet, b2Fixture& circle,
                               ContactBuffer& out) {
    const auto& shape = *static_cast<const b2CircleShape*>(circle.GetShape());
    const b2Transform& end = bullet.Body().GetTransform();
    const b2Vec2 offset = b2Mul(end.q, shape.m_p);
    // With k waypoints the list holds k + 2 points, so there is at least one leg and `front()`
    // below is valid.
    path_.clear();
    path_.push_back(ToB2(bullet.PathStart()) + offset);
    for (Vec2 p : bullet.Waypoints()) path_.push_back(ToB2(p) + offset);
    path_.push_back(end.p + offset);

    b2AABB box{path_.front(), path_.front()};
    for (const b2Vec2& p : path_) box.Combine({p, p});
    const float r = shape.m_radius;
    box.lowerBound -= b2Vec2(r, r);
    box.upperBound += b2Vec2(r, r);
    CollectShapes(world, box, found_);

    // Takes the end rotation, as `offset` does, so that this test places the circle exactly at
    // `path_.front()`.
    const b2Transform start(ToB2(bullet.PathStart()), end.q);
    for (const b2Fixture* trigger : found_) {
        if (!trigger->IsSensor() || trigger->GetBody() == &bullet.Body() || !LayersMeet(circle, *trigger))
            continue;
        const b2Transform& at = trigger->GetBody()->GetTransform();
        // Overlaps before or after the step are reported by the world itself.
        if (b2TestOverlap(&shape, 0, trigger->GetShape(), 0, start, at)) continue;
        if (b2TestOverlap(&shape, 0, trigger->GetShape(), 0, end, at)) continue;
        // A circle of radius 0.1 going from x = 0 to x = 2 past a trigger spanning 0.95 to 1.05
        // overlaps it at neither end, yet its capsule does.
        if (PathTouches(r, *trigger)) out.AddTrigger(ColliderOf(circle), ColliderOf(*trigger));
    }
}

bool TriggerSweep::PathTouches(float radius, const b2Fixture& trigger) const {
    b2DistanceInput input;
    input.proxyB.Set(trigger.GetShape(), 0);
    // The path points are already in world space.
    input.transformA.SetIdentity();
    input.transformB = trigger.GetBody()->GetTransform();
    input.useRadii = true;
    for (size_t i = 0; i + 1 < path_.size(); ++i) {
        // The circle swept along one leg of the path is a capsule: a segment with its radius.
        const b2Vec2 leg[2] = {path_[i], path_[i + 1]};
        const bool still = (leg[1] - leg[0]).LengthSquared() < kTouching * kTouching;
        // The proxy keeps a pointer to `leg`, which must therefore outlive the `b2Distance` call.
        // A leg of almost no length is passed as a single point.
        input.proxyA.Set(leg, still ? 1 : 2, radius);
        b2SimplexCache cache;
        // `b2Distance` reads the cache as a warm start, so it must begin empty.
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        if (output.distance < kTouching) return true;
    }
    return false;
}

}  // namespace platform
