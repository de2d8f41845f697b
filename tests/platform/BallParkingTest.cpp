// A ball parked by the solver: out of play with its object and components on, its place and velocity
// kept, and back in play from where it was when unparked; a body the solver does not hold is not
// parked.
#include <string>
#include <vector>

#include "platform/PhysicsFixture.h"

namespace {

using namespace physics_test;

constexpr int kBallLayer = 1;
constexpr int kShapeLayer = 2;

/// A wall named `name` whose left face is at x = `face`.
SceneObject& AddWall(Scene& s, const std::string& name, float face) {
    SceneObject& wall = s.CreateObject(name);
    wall.SetPosition({face + 0.5f, 0.0f});
    wall.AddComponent<BoxCollider>(Vec2{1.0f, 4.0f}).SetLayer(kShapeLayer);
    wall.AddComponent<PhysicsRecorder>();
    return wall;
}

/// A ball solver's world: a wall at x = 1 and a ball at the origin flying at it at 5 units a second.
struct ParkedBallWorld {
    PhysicsScene w;
    SceneObject* wall = nullptr;
    SceneObject* ball = nullptr;
    PhysicsBody* body = nullptr;

    explicit ParkedBallWorld(PhysicsWorld::Solver solver = PhysicsWorld::Solver::Balls) {
        w.physics.SetSolver(solver);
        w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
        w.Build([&](Scene& s) {
            wall = &AddWall(s, "wall", 1.0f);
            ball = &AddBall(s, "ball", {0.0f, 0.0f}, {5.0f, 0.0f}, kBallLayer);
        });
        body = ball->GetComponent<PhysicsBody>();
        w.StepPhysics(1);
    }
};

TEST(BallParking, AParkedBallMovesAndMeetsNothingUntilUnparkedThenFliesOnFromItsNewPlace) {
    ParkedBallWorld p;
    ASSERT_TRUE(p.body->Park());
    EXPECT_TRUE(p.body->IsParked());
    EXPECT_TRUE(p.ball->IsActiveInScene());
    EXPECT_TRUE(p.body->IsInWorld());
    EXPECT_TRUE(p.body->IsLive());
    const Vec2 parkedAt = p.ball->Position();
    EXPECT_EQ(p.body->Velocity(), (Vec2{5.0f, 0.0f}));
    // A second of flight would have crossed the wall four times over.
    p.w.h.StepGameSeconds(1.0);
    EXPECT_EQ(p.ball->Position(), parkedAt);
    EXPECT_EQ(RecordOf(*p.wall).contacts, 0);
    EXPECT_EQ(RecordOf(*p.ball).contacts, 0);

    // Placed and shot again, as the game fires a ball that rested: away from the wall first.
    p.body->Unpark();
    EXPECT_FALSE(p.body->IsParked());
    p.ball->SetPosition({-1.0f, 0.5f});
    p.body->SetVelocity({-5.0f, 0.0f});
    p.w.StepPhysics(5);  // 0.1 s: 0.5 units to the left
    EXPECT_NEAR(p.ball->Position().x, -1.5f, 1e-4f);
    EXPECT_EQ(p.ball->Position().y, 0.5f);
    p.body->SetVelocity({5.0f, 0.0f});
    p.w.h.StepGameSeconds(0.6);  // 3 units: to the wall's face at 0.9 and back
    EXPECT_EQ(RecordOf(*p.wall).contacts, 1);
    EXPECT_LT(p.body->Velocity().x, 0.0f);
}

TEST(BallParking, ParkingInAContactHandlerDropsTheBallsOtherContactsOfThatStep) {
    // The ball strikes two walls in one step; the first one it reports parks it, as the game's floor
    // takes a landed ball, and the second is not delivered, as for a ball switched off there.
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    SceneObject* ball = nullptr;
    SceneObject* near = nullptr;
    SceneObject* far = nullptr;
    w.Build([&](Scene& s) {
        near = &AddWall(s, "near", 1.0f);
        // A ceiling the ball meets after bouncing off the near wall, in the same step.
        far = &s.CreateObject("far");
        far->SetPosition({0.5f, 0.98f + 0.5f});
        far->AddComponent<BoxCollider>(Vec2{4.0f, 1.0f}).SetLayer(kShapeLayer);
        far->AddComponent<PhysicsRecorder>();
        ball = &AddBall(s, "ball", {0.6f, 0.6f}, {40.0f, 40.0f}, kBallLayer);
    });
    auto* body = ball->GetComponent<PhysicsBody>();
    std::vector<std::string> parkedBy;
    for (SceneObject* wall : {near, far}) {
        RecordOf(*wall).onEvent = [&, wall](Collider&) {
            parkedBy.push_back(wall->Name());
            body->Park();
        };
    }
    w.StepPhysics(3);
    ASSERT_EQ(parkedBy.size(), 1u) << "one wall took the ball";
    EXPECT_TRUE(body->IsParked());
    EXPECT_EQ(RecordOf(*near).contacts + RecordOf(*far).contacts, 1);
    // Unparked, the ball strikes again: the serial renewed on parking does not lose it later contacts.
    body->Unpark();
    ball->SetPosition({0.0f, 0.0f});
    body->SetVelocity({5.0f, 0.0f});
    for (SceneObject* wall : {near, far}) RecordOf(*wall).onEvent = nullptr;
    w.h.StepGameSeconds(0.3);
    EXPECT_EQ(RecordOf(*near).contacts + RecordOf(*far).contacts, 2);
}

struct OutOfParking {
    const char* name;
    /// What happens to the parked ball.
    std::function<void(ParkedBallWorld&)> change;
    /// Bodies in the world afterwards.
    int bodies;
    /// Whether the ball reaches the wall afterwards (it is in play again).
    bool strikes;
};

void PrintTo(const OutOfParking& c, std::ostream* os) {
    *os << c.name;
}

class BallParkingChanges : public ::testing::TestWithParam<OutOfParking> {};

TEST_P(BallParkingChanges, AChangeToAParkedBallLeavesTheWorldWhole) {
    ParkedBallWorld p;
    ASSERT_TRUE(p.body->Park());
    GetParam().change(p);
    p.w.h.StepGameSeconds(0.5);  // 2.5 units of travel from the origin
    EXPECT_EQ(p.w.physics.BodyCount(), GetParam().bodies);
    EXPECT_EQ(RecordOf(*p.wall).contacts, GetParam().strikes ? 1 : 0);
    // Another ball still flies and strikes in the same world.
    SceneObject& other = p.w.h.GetEngine().ActiveScene().CreateObject("other");
    other.SetPosition({0.0f, -1.0f});
    auto& body = other.AddComponent<PhysicsBody>(BodyType::Dynamic);
    body.SetBullet(true);
    body.SetVelocity({5.0f, 0.0f});
    other.AddComponent<CircleCollider>(kBallRadius).SetLayer(kBallLayer);
    const int before = RecordOf(*p.wall).contacts;
    p.w.h.StepGameSeconds(0.3);
    EXPECT_EQ(RecordOf(*p.wall).contacts, before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallParkingChanges,
    ::testing::Values(
        OutOfParking{"left_alone", [](ParkedBallWorld&) {}, 2, false},
        OutOfParking{"destroyed",
                     [](ParkedBallWorld& p) { p.w.h.GetEngine().ActiveScene().Destroy(*p.ball); }, 1, false},
        OutOfParking{"switched_off", [](ParkedBallWorld& p) { p.ball->SetActive(false); }, 1, false},
        OutOfParking{"switched_off_and_on",
                     [](ParkedBallWorld& p) {
                         p.ball->SetActive(false);
                         p.ball->SetActive(true);
                     },
                     2, true},
        // A change that needs the library's body puts the ball back in play there.
        OutOfParking{"no_longer_a_bullet", [](ParkedBallWorld& p) { p.body->SetBullet(false); }, 2, true},
        OutOfParking{"unparked", [](ParkedBallWorld& p) { p.body->Unpark(); }, 2, true}),
    [](const ::testing::TestParamInfo<OutOfParking>& info) { return std::string(info.param.name); });

TEST(BallParking, ABodyTheSolverDoesNotHoldIsNotParked) {
    ParkedBallWorld library(PhysicsWorld::Solver::Box2D);
    EXPECT_FALSE(library.body->Park());
    EXPECT_FALSE(library.body->IsParked());
    library.w.h.StepGameSeconds(0.5);
    EXPECT_EQ(RecordOf(*library.wall).contacts, 1) << "still in play";

    ParkedBallWorld solver;
    solver.ball->SetActive(false);
    EXPECT_FALSE(solver.body->Park()) << "out of the world";
}

}  // namespace
