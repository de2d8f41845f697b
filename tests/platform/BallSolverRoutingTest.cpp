// Which bodies the ball solver takes: the game's balls only, and only while they stay balls; every
// other body and pair stays with Box2D, and a ball handed back to it is solid there again.
#include "platform/PhysicsFixture.h"

namespace {

using namespace physics_test;

constexpr int kBallLayer = 1;
constexpr int kShapeLayer = 2;

/// A wall whose left face is at x = 1.
SceneObject& AddWall(Scene& s) {
    SceneObject& wall = s.CreateObject("wall");
    wall.SetPosition({1.5f, 0.0f});
    wall.AddComponent<BoxCollider>(Vec2{1.0f, 4.0f}).SetLayer(kShapeLayer);
    wall.AddComponent<PhysicsRecorder>();
    return wall;
}

TEST(BallSolverRouting, BallsOnALayerThatReachesItselfStillMeetEachOther) {
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    // Layer 0 reaches itself: these two are not the game's balls, Box2D keeps their pair.
    w.Build([&](Scene& s) {
        a = &AddBall(s, "a", {-0.5f, 0.0f}, {10.0f, 0.0f}, 0);
        b = &AddBall(s, "b", {0.5f, 0.0f}, {-10.0f, 0.0f}, 0);
    });
    w.h.StepGameSeconds(0.1);
    EXPECT_EQ(RecordOf(*a).contacts, 1);
    EXPECT_EQ(RecordOf(*b).contacts, 1);
    EXPECT_LT(a->GetComponent<PhysicsBody>()->Velocity().x, 0.0f);
}

TEST(BallSolverRouting, ABallThatStopsBeingABulletIsSolidInBox2DAgain) {
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    SceneObject* ball = nullptr;
    w.Build([&](Scene& s) {
        AddWall(s);
        ball = &AddBall(s, "ball", {-1.0f, 0.0f}, {5.0f, 0.0f}, kBallLayer);
    });
    w.StepPhysics(2);  // in the solver's hands, moving towards the wall
    ball->GetComponent<PhysicsBody>()->SetBullet(false);
    w.h.StepGameSeconds(0.5);  // 2.5 units of travel: it reaches the wall at x = 0.9 and comes back
    EXPECT_EQ(RecordOf(*ball).contacts, 1);
    EXPECT_LT(ball->GetComponent<PhysicsBody>()->Velocity().x, 0.0f);
    EXPECT_LT(ball->Position().x, 0.9f);
}

TEST(BallSolverRouting, RaysMeetBallsOnlyWhenBox2DMovesThem) {
    for (const auto solver : {PhysicsWorld::Solver::Box2D, PhysicsWorld::Solver::Balls}) {
        PhysicsScene w;
        w.physics.SetSolver(solver);
        w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
        w.Build([&](Scene& s) { AddBall(s, "ball", {0.0f, 0.0f}, {0.0f, 1.0f}, kBallLayer); });
        w.StepPhysics(1);
        // The solver's balls are switched off in the library's world, so nothing pairs with them
        // there, queries included.
        const auto hit = w.physics.RayCast({-1.0f, 0.0f}, {1.0f, 0.0f}, PhysicsLayers::Bit(kBallLayer));
        EXPECT_EQ(hit.has_value(), solver == PhysicsWorld::Solver::Box2D);
    }
}

}  // namespace
