#include "platform/physics/BallSolver.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/SolvedBalls.h"
#include "platform/physics/StaticShapeGrid.h"

namespace platform {
namespace {

// A ball this close to a surface (world units) touches it: far below a float's resolution at the
// field's coordinates, far above a double's.
constexpr double kTouch = 1e-9;
// A ball whose velocity turns into a surface by less than this share of its speed runs along it.
constexpr double kGrazing = 1e-9;
// A strike also counts on every other solid shape the ball is heading into within this distance:
// the library has always counted shapes within its skin (b2_polygonRadius) as touched, so a ball
// that strikes where two blocks meet strikes both, and the game's balance rests on that.
constexpr double kStrikeSkin = 0.01;

Vec2d ToD(const b2Vec2& v) {
    return {v.x, v.y};
}

Vec2d Rotate(const b2Rot& q, Vec2d v) {
    return {q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y};
}

Vec2d Normalized(Vec2d v) {
    const double length = v.Length();
    return length > 0.0 ? v * (1.0 / length) : Vec2d{1.0, 0.0};
}

/// The shape of `fixture` on a body at `xf` as a rounded box, or false for a shape the layer never
/// makes.
bool ToRoundedBox(const b2Fixture& fixture, const b2Transform& xf, RoundedBox& box) {
    const b2Shape& shape = *fixture.GetShape();
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            box.center = ToD(b2Mul(xf, circle.m_p));
            box.axis = {1.0, 0.0};
            box.half = {0.0, 0.0};
            box.radius = circle.m_radius;
            return true;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            const Vec2d a = ToD(b2Mul(xf, edge.m_vertex1));
            const Vec2d b = ToD(b2Mul(xf, edge.m_vertex2));
            box.center = (a + b) * 0.5;
            box.axis = Normalized(b - a);
            box.half = {(b - a).Length() * 0.5, 0.0};
            box.radius = 0.0;
            return true;
        }
        case b2Shape::e_polygon: {
            // Boxes are the only polygons the layer makes: corners in the order SetAsBox gives.
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            if (polygon.m_count != 4) return false;
            const Vec2d v0 = ToD(polygon.m_vertices[0]);
            const Vec2d v1 = ToD(polygon.m_vertices[1]);
            const Vec2d v3 = ToD(polygon.m_vertices[3]);
            const Vec2d local = (v1 + v3) * 0.5;
            box.center = ToD(xf.p) + Rotate(xf.q, local);
            box.axis = Rotate(xf.q, Normalized(v1 - v0));
            box.half = {(v1 - v0).Length() * 0.5, (v3 - v0).Length() * 0.5};
            // Box2D's thin skin around polygons is left out: the ball bounces off the box itself.
            box.radius = 0.0;
            return true;
        }
        default:
            return false;
    }
}

void SetBounds(SolverShape& s) {
    const RoundedBox& b = s.box;
    const double ex = std::fabs(b.axis.x) * b.half.x + std::fabs(b.axis.y) * b.half.y + b.radius;
    const double ey = std::fabs(b.axis.y) * b.half.x + std::fabs(b.axis.x) * b.half.y + b.radius;
    s.min = {b.center.x - ex, b.center.y - ey};
    s.max = {b.center.x + ex, b.center.y + ey};
}

Vec2d Reflected(Vec2d v, Vec2d n) {
    return v - n * (2.0 * v.Dot(n));
}

struct Box {
    Vec2d min;
    Vec2d max;
};

/// The bounds of a circle of `radius` moving from `from` by `move`, with the touching distance.
inline Box PathBox(Vec2d from, Vec2d move, double radius) {
    const Vec2d end = from + move;
    const Vec2d r{radius + kTouch, radius + kTouch};
    return {Vec2d{std::min(from.x, end.x), std::min(from.y, end.y)} - r,
            Vec2d{std::max(from.x, end.x), std::max(from.y, end.y)} + r};
}

}  // namespace

struct BallSolver::Ball {
    Collider* collider;
    std::uint16_t category;
    std::uint16_t mask;
    double radius;
    Vec2d start;
    Vec2d place;
    Vec2d velocity;
    double speed;
};

bool BallSolver::Suits(const BodyRecord& body, BallShape& shape) {
    if (body.Type() != BodyType::Dynamic || !body.IsBullet() || body.Colliders().size() != 1) return false;
    if (body.IsDeferred()) {
        // No shape in the library yet: read from the collider as the shape would be made from it.
        Collider& collider = *body.Colliders().front();
        const ColliderShape circle = collider.LocalShape().Scaled(body.SyncedScale());
        if (collider.IsTrigger() || circle.kind != ColliderShape::Kind::Circle) return false;
        if (collider.Restitution() != 1.0f || collider.Friction() != 0.0f) return false;
        const LayerFilter filter = body.Filters().front();
        if ((filter.category & filter.mask) != 0) return false;
        shape = BallShape{&collider, filter.category, filter.mask, circle.radius, circle.center};
        return true;
    }
    const b2Fixture* f = body.Body().GetFixtureList();
    if (!f || f->GetNext() || f->IsSensor() || f->GetType() != b2Shape::e_circle) return false;
    if (f->GetRestitution() != 1.0f || f->GetFriction() != 0.0f) return false;
    const b2Filter& filter = f->GetFilterData();
    if ((filter.categoryBits & filter.maskBits) != 0) return false;
    const auto& circle = static_cast<const b2CircleShape&>(*f->GetShape());
    shape = BallShape{
        &ColliderOf(*f), filter.categoryBits, filter.maskBits, circle.m_radius, {circle.m_p.x, circle.m_p.y}};
    return true;
}

inline BallSolver::BallStart BallSolver::StartOf(const SolvedBall& held) {
    // A ball's circle sits at its body's origin: no turn to work out then.
    const Vec2d offset = held.center.x == 0.0f && held.center.y == 0.0f
                             ? Vec2d{}
                             : Rotate(b2Rot(held.angle), {held.center.x, held.center.y});
    return {Vec2d{held.place.x, held.place.y} + offset, {held.velocity.x, held.velocity.y}, offset};
}

void BallSolver::Step(SolvedBalls& balls, const std::vector<BodyRecord*>& fixed, std::uint64_t fieldChanges,
                      float seconds, ContactBuffer& out) {
    FileShapes(fixed, fieldChanges, balls);
    // Sorted first, then moved: which way a ball goes varies from ball to ball, and a branch per
    // ball that the processor cannot foresee costs more than the sorting. Only balls that sweep
    // report contacts and entries, and they keep their order, so the order of reports is the same.
    SortBalls(balls, seconds);
    for (std::uint32_t slot : flying_) FlyStraight(balls[slot], StartOf(balls[slot]), seconds);
    for (std::uint32_t slot : sweeping_) {
        SolvedBall& held = balls[slot];
        const BallStart start = StartOf(held);
        Ball ball{held.collider, held.category, held.mask,      held.radius,
                  start.place,   start.place,   start.velocity, 0.0};
        Sweep(held, ball, start.offset, grid_.Around(nearCells_[slot]), nearMasks_[slot], seconds, out);
    }
}

void BallSolver::FileShapes(const std::vector<BodyRecord*>& fixed, std::uint64_t fieldChanges,
                            const SolvedBalls& balls) {
    // A shape that no ball meets (the field's lines that only blocks cross) is passed over by every
    // test of a ball, yet it would crowd the neighbourhoods and the lists of every ball near it and
    // make balls whose paths reach only it sweep. Every answer of the solver is the same without it.
    const std::uint16_t categories = balls.Categories();
    const std::uint16_t masks = balls.Masks();
    // The blocks move once a turn: in most steps the shapes would be read as they were.
    if (filed_ && filedAt_ == fieldChanges && filedCategories_ == categories && filedMasks_ == masks) return;
    filed_ = true;
    filedAt_ = fieldChanges;
    filedCategories_ = categories;
    filedMasks_ = masks;
    scratch_.clear();
    for (const BodyRecord* record : fixed) {
        const b2Body& body = record->Body();
        if (!body.IsEnabled()) continue;
        const b2Transform& xf = body.GetTransform();
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            const b2Filter& filter = f->GetFilterData();
            if ((masks & filter.categoryBits) == 0 || (categories & filter.maskBits) == 0) continue;
            SolverShape s;
            if (!ToRoundedBox(*f, xf, s.box)) continue;
            SetBounds(s);
            s.collider = &ColliderOf(*f);
            s.category = filter.categoryBits;
            s.mask = filter.maskBits;
            s.trigger = f->IsSensor();
            scratch_.push_back(s);
        }
    }
    grid_.Update(scratch_);
}

bool BallSolver::Meets(const Ball& ball, const SolverShape& shape) const {
    return (ball.mask & shape.category) != 0 && (ball.category & shape.mask) != 0;
}

void BallSolver::ReportContact(const Ball& ball, const SolverShape& shape, Vec2d normal, ContactBuffer& out) {
    // Struck again in the same step (a corner, a neighbour struck with another): the first counts.
    if (std::find(struck_.begin(), struck_.end(), shape.collider) != struck_.end()) return;
    struck_.push_back(shape.collider);
    const Vec2d point = ball.place - normal * ball.radius;
    out.AddFirstContact(*ball.collider, *shape.collider,
                        {static_cast<float>(point.x), static_cast<float>(point.y)},
                        {static_cast<float>(-normal.x), static_cast<float>(-normal.y)});
}

bool BallSolver::PushOut(Ball& ball, ContactBuffer& out) {
    bool turned = false;
    gapsKept_ = true;
    if (gaps_.size() < found_.size()) gaps_.resize(found_.size());
    // The first leg's shapes include every one that the ball's circle overlaps where it starts.
    for (std::size_t k = 0; k < found_.size(); ++k) {
        const SolverShape& s = grid_.Shapes()[found_[k]];
        if (s.trigger || !Meets(ball, s)) continue;
        const SurfaceGap g = s.box.GapFrom(ball.place, ball.radius);
        gaps_[k] = g;
        if (g.gap >= -kTouch) continue;
        // Moved: the gaps measured so far are from elsewhere.
        gapsKept_ = false;
        ball.place = ball.place + g.normal * -g.gap;
        if (ball.velocity.Dot(g.normal) < 0.0) {
            ball.velocity = Reflected(ball.velocity, g.normal);
            ReportContact(ball, s, g.normal, out);
            turned = true;
        }
    }
    return turned;
}

void BallSolver::StrikeNeighbours(const Ball& ball, const SolverShape& struck, ContactBuffer& out) {
    for (std::uint32_t i : found_) {
        const SolverShape& s = grid_.Shapes()[i];
        if (&s == &struck || s.trigger || !Meets(ball, s)) continue;
        const SurfaceGap g = s.box.GapFrom(ball.place, ball.radius);
        if (g.gap <= kStrikeSkin && ball.velocity.Dot(g.normal) < -kGrazing * ball.speed)
            ReportContact(ball, s, g.normal, out);
    }
}

void BallSolver::EnterTriggers(const Ball& ball, Vec2d move, double until, ContactBuffer& out) {
    for (std::uint32_t i : found_) {
        const SolverShape& s = grid_.Shapes()[i];
        if (!s.trigger || !Meets(ball, s)) continue;
        bool touches = s.box.GapFrom(ball.place, ball.radius).gap <= 0.0;
        if (!touches) {
            const auto hit = s.box.FirstTouch(ball.place, move, ball.radius);
            touches = hit && hit->first <= until;
        }
        // A trigger that the ball was in when the step began was entered before.
        if (touches && s.box.GapFrom(ball.start, ball.radius).gap > 0.0)
            out.AddTrigger(*ball.collider, *s.collider);
    }
}

void BallSolver::FlyStraight(SolvedBall& held, const BallStart& start, double seconds) {
    FlyStraight(held, start.place, start.velocity, start.offset, seconds);
}

void BallSolver::FlyStraight(SolvedBall& held, Vec2d place, Vec2d velocity, Vec2d offset, double seconds) {
    // Its velocity stays what is held, to the bit.
    const Vec2d end = place + velocity * seconds - offset;
    held.Fly({static_cast<float>(end.x), static_cast<float>(end.y)});
}

void BallSolver::SortBalls(SolvedBalls& balls, double seconds) {
    const std::size_t count = balls.size();
    flying_.Clear(count);
    sweeping_.Clear(count);
    if (nearMasks_.size() < count) {
        nearMasks_.resize(count);
        nearCells_.resize(count);
    }
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        const SolvedBall& held = balls[slot];
        const bool moving = held.velocity.x != 0.0f || held.velocity.y != 0.0f;
        if (!moving) continue;
        const BallStart start = StartOf(held);
        // How far the ball's circle reaches from its place in the step, along either axis; the
        // margin covers the grid's rounding.
        const double reach = (std::max(std::fabs(start.velocity.x), std::fabs(start.velocity.y)) * seconds +
                              held.radius + 2.0 * kTouch) *
                             (1.0 + 1e-9);
        const StaticShapeGrid::Cell cell = grid_.CellAt(start.place);
        // Most balls in open field meet nothing in most steps: one further from every shape than it
        // reaches flies. Where balls fly among blocks, most are near one; either way the branch is
        // mostly foreseen.
        if (reach < grid_.RoomOf(cell)) {
            flying_.Offer(slot, true);
            continue;
        }
        // A ball near a shape whose path in the step does not reach the shape's bounds flies too.
        const StaticShapeGrid::Neighbourhood around = grid_.Around(cell);
        const Box path = PathBox(start.place, start.velocity * seconds, held.radius);
        // Both worked out, then joined: a branch on the first would be foreseen no better. Which of
        // the neighbourhood's shapes the path reaches is kept: it is the first leg's list of a ball
        // that sweeps from here.
        const bool covered = grid_.Covers(around, path.min, path.max);
        const std::uint64_t reached = grid_.ReachedNear(around, path.min, path.max);
        const bool reaches = reached != 0 || around.end - around.begin > StaticShapeGrid::kMostMasked;
        nearMasks_[slot] = reached;
        nearCells_[slot] = cell;
        const bool clear = covered && !reaches;
        flying_.Offer(slot, clear);
        sweeping_.Offer(slot, !clear);
    }
}

void BallSolver::Sweep(SolvedBall& held, Ball& ball, Vec2d offset,
                       const StaticShapeGrid::Neighbourhood& around, std::uint64_t firstReached,
                       double seconds, ContactBuffer& out) {
    double remaining = seconds;
    bool bounced = false;
    struck_.clear();
    const bool firstMasked = around.end - around.begin <= StaticShapeGrid::kMostMasked;
    for (int leg = 0; leg < kMaxLegs && remaining > 0.0; ++leg) {
        const Vec2d move = ball.velocity * remaining;
        const Vec2d end = ball.place + move;
        const auto [min, max] = PathBox(ball.place, move, ball.radius);
        // Most legs stay near where the step began.
        if (grid_.Covers(around, min, max)) {
            // The first leg's path is the one sorted by: its shapes were found then.
            if (leg == 0 && firstMasked) {
                StaticShapeGrid::Unmask(around, firstReached, found_);
            } else {
                grid_.QueryNear(around, min, max, found_);
            }
        } else {
            grid_.Query(min, max, found_);
        }
        // A leg that reaches no shape's bounds ends the step (straight on, if it is the first).
        if (found_.empty()) {
            if (!bounced) {
                FlyStraight(held, ball.place, ball.velocity, offset, remaining);
                return;
            }
            ball.place = end;
            remaining = 0.0;
            break;
        }
        // Where the ball was pushed out of nothing, the first leg starts from the gaps PushOut
        // measured at the same place.
        bool gapsKept = false;
        if (leg == 0) {
            // Only a ball that may meet a shape needs its speed (to tell a graze from a strike).
            ball.speed = ball.velocity.Length();
            bounced = PushOut(ball, out);
            gapsKept = gapsKept_;
        }

        double first = 1.0;
        const SolverShape* struck = nullptr;
        Vec2d normal;
        // Most legs meet no trigger: the pass over the triggers is needed only where one is found
        // (or where the loop stops early, before it has seen them all).
        bool triggers = false;
        for (std::size_t k = 0; k < found_.size(); ++k) {
            const SolverShape& s = grid_.Shapes()[found_[k]];
            if (s.trigger) {
                triggers = true;
                continue;
            }
            if (!Meets(ball, s)) continue;
            const SurfaceGap g = gapsKept ? gaps_[k] : s.box.GapFrom(ball.place, ball.radius);
            if (g.gap <= kTouch) {
                // Touching already: it strikes only when heading in; leaving or running along, the
                // shape (convex) cannot be struck again in this leg.
                if (ball.velocity.Dot(g.normal) < -kGrazing * ball.speed) {
                    first = 0.0;
                    struck = &s;
                    normal = g.normal;
                    triggers = true;
                    break;
                }
                continue;
            }
            const auto hit = s.box.FirstTouch(ball.place, ball.velocity * remaining, ball.radius);
            if (hit && hit->first < first) {
                first = hit->first;
                struck = &s;
                normal = hit->second;
            }
        }
        if (triggers) EnterTriggers(ball, ball.velocity * remaining, first, out);
        ball.place = ball.place + ball.velocity * (remaining * first);
        remaining -= remaining * first;
        if (!struck) break;
        ReportContact(ball, *struck, normal, out);
        StrikeNeighbours(ball, *struck, out);
        ball.velocity = Reflected(ball.velocity, normal);
        bounced = true;
    }
    if (!bounced) {
        FlyStraight(held, ball.place, ball.velocity, offset, 0.0);
        return;
    }

    // Reflections keep the speed up to rounding; this keeps it exactly.
    ball.velocity = ball.velocity * (ball.speed / ball.velocity.Length());
    const Vec2d end = ball.place - offset;
    held.SetMotion({static_cast<float>(end.x), static_cast<float>(end.y)},
                   {static_cast<float>(ball.velocity.x), static_cast<float>(ball.velocity.y)});
}

}  // namespace platform
