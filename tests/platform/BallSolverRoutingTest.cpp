// Which bodies the ball solver takes: the game's balls only, and only while they stay balls; every
// other body and pair stays with Box2D, and a ball handed back to it is solid there again.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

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
    // From where the solver left it: 2.5 units of travel from x = -0.8, to the wall and back.
    EXPECT_NEAR(ball->Position().x, 0.1f, 0.05f);
}

TEST(BallSolverRouting, BallsThatLeaveTheSolverLeaveTheOthersTheirOwnMotion) {
    // Four balls flying left, away from the wall, each at its own speed. The first is destroyed,
    // the second stops being a bullet (Box2D moves it on), the third turns back; the last, and
    // the third, must each keep the motion that is theirs.
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    std::vector<SceneObject*> balls;
    w.Build([&](Scene& s) {
        AddWall(s);
        for (int i = 0; i < 4; ++i) {
            const float speed = 1.0f + static_cast<float>(i);
            balls.push_back(&AddBall(s, "ball" + std::to_string(i), {0.0f, 0.5f * static_cast<float>(i)},
                                     {-speed, 0.0f}, kBallLayer));
        }
    });
    w.StepPhysics(2);  // all in the solver's hands
    w.h.Scene().Destroy(*balls[0]);
    w.StepPhysics(1);  // gone at the end of the frame
    balls[1]->GetComponent<PhysicsBody>()->SetBullet(false);
    balls[2]->GetComponent<PhysicsBody>()->SetVelocity({3.0f, 0.0f});
    w.StepPhysics(10);
    // Three steps of 0.02 s at 2, 3 and 4 units/s, then ten.
    EXPECT_NEAR(balls[1]->Position().x, -0.12f - 0.4f, 1e-4f);
    EXPECT_NEAR(balls[2]->Position().x, -0.18f + 0.6f, 1e-4f);
    EXPECT_NEAR(balls[3]->Position().x, -0.24f - 0.8f, 1e-4f);
    EXPECT_EQ(balls[2]->GetComponent<PhysicsBody>()->Velocity(), (Vec2{3.0f, 0.0f}));
    EXPECT_EQ(balls[3]->GetComponent<PhysicsBody>()->Velocity(), (Vec2{-4.0f, 0.0f}));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(balls[i]->Position().y, 0.5f * static_cast<float>(i));

    // Back in the solver's hands at the next step, the second ball is moved by it once more.
    balls[1]->GetComponent<PhysicsBody>()->SetBullet(true);
    w.StepPhysics(5);
    EXPECT_NEAR(balls[1]->Position().x, -0.52f - 0.2f, 1e-4f);
    EXPECT_NEAR(balls[3]->Position().x, -1.04f - 0.4f, 1e-4f);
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

TEST(BallSolverRouting, ARayPassesTheSolversBallsAndMeetsTheStaticAndKinematicBodiesBehindThem) {
    for (const auto solver : {PhysicsWorld::Solver::Box2D, PhysicsWorld::Solver::Balls}) {
        SCOPED_TRACE(solver == PhysicsWorld::Solver::Box2D ? "Box2D" : "Balls");
        PhysicsScene w;
        w.physics.SetSolver(solver);
        w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
        SceneObject* ball = nullptr;
        SceneObject* block = nullptr;
        w.Build([&](Scene& s) {
            ball = &AddBall(s, "ball", {0.0f, 0.0f}, {0.0f, 1.0f}, kBallLayer);
            AddWall(s);
            block = &s.CreateObject("block");
            block->SetPosition({-2.0f, 0.0f});
            block->AddComponent<PhysicsBody>(BodyType::Kinematic);
            block->AddComponent<BoxCollider>(Vec2{0.5f, 4.0f}).SetLayer(kShapeLayer);
        });
        w.StepPhysics(1);
        const float y = ball->Position().y;
        // Rightwards through the ball to the wall, and leftwards through the ball to the block.
        const auto right = w.physics.RayCast({-0.5f, y}, {3.0f, y});
        const auto left = w.physics.RayCast({0.5f, y}, {-3.0f, y});
        ASSERT_TRUE(right.has_value());
        ASSERT_TRUE(left.has_value());
        if (solver == PhysicsWorld::Solver::Box2D) {
            EXPECT_EQ(&right->collider->Owner(), ball);
            EXPECT_EQ(&left->collider->Owner(), ball);
        } else {
            EXPECT_EQ(right->collider->Owner().Name(), "wall");
            EXPECT_NEAR(right->point.x, 1.0f, 1e-4f);
            EXPECT_EQ(&left->collider->Owner(), block);
            EXPECT_NEAR(left->point.x, -1.75f, 1e-4f);
        }
    }
}

TEST(BallSolverRouting, ChangingTheSolverMidFlightHandsTheBallsOverWhereTheyAre) {
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    SceneObject* slow = nullptr;
    SceneObject* fast = nullptr;
    w.Build([&](Scene& s) {
        slow = &AddBall(s, "slow", {0.0f, 0.0f}, {-2.0f, 0.0f}, kBallLayer);
        fast = &AddBall(s, "fast", {0.0f, 1.0f}, {-3.0f, 0.0f}, kBallLayer);
    });
    const auto rayHitsSlow = [&] {
        const float x = slow->Position().x;
        return w.physics.RayCast({x, -1.0f}, {x, 0.5f}, PhysicsLayers::Bit(kBallLayer)).has_value();
    };
    // Five steps in each hand, then five back in the solver's: 15 steps of 0.02 s in all.
    w.StepPhysics(5);
    EXPECT_FALSE(rayHitsSlow());
    w.physics.SetSolver(PhysicsWorld::Solver::Box2D);
    w.StepPhysics(5);
    EXPECT_TRUE(rayHitsSlow());
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.StepPhysics(5);
    EXPECT_FALSE(rayHitsSlow());
    EXPECT_NEAR(slow->Position().x, -2.0f * 0.3f, 1e-4f);
    EXPECT_NEAR(fast->Position().x, -3.0f * 0.3f, 1e-4f);
    EXPECT_EQ(fast->GetComponent<PhysicsBody>()->Velocity(), (Vec2{-3.0f, 0.0f}));
}

/// The game's ball as a template on `layer`, copied into play as the launcher does.
SceneObject& AddBallTemplate(Scene& s, int layer) {
    SceneObject& tmpl = s.CreateTemplate("ball");
    auto& body = tmpl.AddComponent<PhysicsBody>(BodyType::Dynamic);
    body.SetBullet(true);
    auto& circle = tmpl.AddComponent<CircleCollider>(kBallRadius);
    circle.SetRestitution(1.0f);
    circle.SetFriction(0.0f);
    circle.SetRestitutionThreshold(0.0f);
    circle.SetLayer(layer);
    tmpl.AddComponent<PhysicsRecorder>();
    return tmpl;
}

/// Copies `tmpl` into the running scene and sends it off from `at` at `velocity`, as the game fires
/// a ball: switched on first, then put in place and given its speed.
SceneObject& Launch(Scene& s, const SceneObject& tmpl, Vec2 at, Vec2 velocity) {
    SceneObject& ball = s.Instantiate(tmpl, {0.0f, -3.0f});
    ball.SetPosition(at);
    ball.GetComponent<PhysicsBody>()->SetVelocity(velocity);
    return ball;
}

TEST(BallSolverRouting, ABallLaunchedForTheSolverFliesAsOneTheLibraryHandsOver) {
    // One ball is launched while Box2D moves the balls, so that it is made in the library's world
    // and handed over at the next step; the other is launched with the solver chosen, and waits for
    // that step without a body in the library. From the same x, both must fly the same to the bit.
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Box2D);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    SceneObject* tmpl = nullptr;
    w.Build([&](Scene& s) {
        AddWall(s);
        tmpl = &AddBallTemplate(s, kBallLayer);
    });
    w.StepPhysics(1);
    SceneObject& handed = Launch(w.h.Scene(), *tmpl, {-1.5f, 0.5f}, {4.0f, 0.0f});
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    SceneObject& waiting = Launch(w.h.Scene(), *tmpl, {-1.5f, -0.5f}, {4.0f, 0.0f});
    EXPECT_EQ(waiting.GetComponent<PhysicsBody>()->Velocity(), (Vec2{4.0f, 0.0f}));
    // 0.7 s: 2.8 units, to the wall's face at 0.9 (2.4 units with its radius) and 0.4 back.
    w.StepPhysics(35);
    EXPECT_EQ(RecordOf(handed).contacts, 1);
    EXPECT_EQ(RecordOf(waiting).contacts, 1);
    EXPECT_NEAR(handed.Position().x, 0.5f, 1e-3f);
    EXPECT_EQ(waiting.Position().x, handed.Position().x);
    EXPECT_EQ(waiting.GetComponent<PhysicsBody>()->Velocity(),
              handed.GetComponent<PhysicsBody>()->Velocity());
    EXPECT_LT(waiting.GetComponent<PhysicsBody>()->Velocity().x, 0.0f);
}

TEST(BallSolverRouting, AShapeOnlyALaterBallMeetsStopsThatBallAndNoOther) {
    // The solver leaves out the shapes that none of its balls meets. A gate on a layer that the
    // first ball passes through is left out while that ball flies alone; a ball on a layer that
    // meets the gate, launched later, must still bounce off it, and the first must still pass it.
    constexpr int kOtherBallLayer = 3;
    constexpr int kGateLayer = 4;
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    w.physics.SetLayersCollide(kOtherBallLayer, kOtherBallLayer, false);
    w.physics.SetLayersCollide(kBallLayer, kOtherBallLayer, false);
    w.physics.SetLayersCollide(kBallLayer, kGateLayer, false);
    SceneObject* first = nullptr;
    SceneObject* gate = nullptr;
    w.Build([&](Scene& s) {
        AddWall(s);
        // Faces at x = -0.1 and 0.1, across both balls' rows.
        gate = &s.CreateObject("gate");
        gate->AddComponent<BoxCollider>(Vec2{0.2f, 4.0f}).SetLayer(kGateLayer);
        gate->AddComponent<PhysicsRecorder>();
        first = &AddBall(s, "first", {-1.0f, 0.0f}, {5.0f, 0.0f}, kBallLayer);
    });
    w.StepPhysics(2);  // the first in the solver's hands, at x = -0.8
    SceneObject& later = AddBall(w.h.Scene(), "later", {-1.0f, 1.0f}, {5.0f, 0.0f}, kOtherBallLayer);
    w.StepPhysics(25);  // 0.5 s: 2.5 units of travel
    // Through the gate to the wall's face at 0.9 (1.7 units), then 0.8 back.
    EXPECT_EQ(RecordOf(*first).events, (std::vector<std::string>{"contact wall"}));
    EXPECT_NEAR(first->Position().x, 0.1f, 1e-3f);
    // To the gate's face at -0.2 with its radius (0.8 units), then 1.7 back.
    EXPECT_EQ(RecordOf(later).events, (std::vector<std::string>{"contact gate"}));
    EXPECT_NEAR(later.Position().x, -1.9f, 1e-3f);
    EXPECT_EQ(RecordOf(*gate).events, (std::vector<std::string>{"contact later"}));
}

TEST(BallSolverRouting, ARayMeetsABulletTheSolverDoesNotTakeFromTheMomentItIsMade) {
    // Layer 0 reaches itself: a bullet on it is no ball, and the library moves it, so a ray meets
    // it before any step; the game's ball, which the solver takes, is met by none.
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    SceneObject* notABall = nullptr;
    SceneObject* ball = nullptr;
    w.Build([&](Scene& s) {
        notABall = &AddBallTemplate(s, 0);
        ball = &AddBallTemplate(s, kBallLayer);
    });
    w.StepPhysics(1);
    SceneObject& bullet = Launch(w.h.Scene(), *notABall, {0.0f, 1.0f}, {0.0f, 1.0f});
    Launch(w.h.Scene(), *ball, {0.0f, -1.0f}, {0.0f, 1.0f});
    const auto hit = w.physics.RayCast({-1.0f, 1.0f}, {1.0f, 1.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->Owner(), &bullet);
    EXPECT_FALSE(w.physics.RayCast({-1.0f, -1.0f}, {1.0f, -1.0f}).has_value());
    // Both go on from there: 5 steps of 0.02 s at 1 unit/s.
    w.StepPhysics(5);
    EXPECT_NEAR(bullet.Position().y, 1.1f, 1e-4f);
    EXPECT_FALSE(w.physics.RayCast({-1.0f, -0.9f}, {1.0f, -0.9f}).has_value());
    EXPECT_TRUE(w.physics.RayCast({-1.0f, 1.1f}, {1.0f, 1.1f}).has_value());
}

/// Something the game does to a ball while the solver moves it, and where the ball is half a second
/// later. The ball starts at x = -0.8 flying right at 5 units/s towards the wall's face at x = 1.
struct GameChange {
    const char* name;
    std::function<void(SceneObject&)> change;
    float x;
    int contacts;
    float velocityX;
};

void PrintTo(const GameChange& c, std::ostream* os) {
    *os << c.name;
}

/// A ball flying right at 5 units/s at the wall, two steps on: in the solver's hands at x = -0.8.
template <class Change>
class BallFlyingAtTheWall : public testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        w.physics.SetSolver(PhysicsWorld::Solver::Balls);
        w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
        w.Build([&](Scene& s) {
            wall = &AddWall(s);
            ball = &AddBall(s, "ball", {-1.0f, 0.0f}, {5.0f, 0.0f}, kBallLayer);
        });
        w.StepPhysics(2);
    }

    PhysicsScene w;
    SceneObject* ball = nullptr;
    SceneObject* wall = nullptr;
};

class BallSolverGameChange : public BallFlyingAtTheWall<GameChange> {};

TEST_P(BallSolverGameChange, TakesEffectAtTheNextStep) {
    const GameChange& c = GetParam();
    c.change(*ball);
    w.StepPhysics(25);  // 0.5 s: 2.5 units of travel
    EXPECT_NEAR(ball->Position().x, c.x, 1e-3f);
    EXPECT_NEAR(ball->Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(RecordOf(*ball).contacts, c.contacts);
    EXPECT_NEAR(ball->GetComponent<PhysicsBody>()->Velocity().x, c.velocityX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Changes, BallSolverGameChange,
                         testing::Values(
                             // Left alone: to the face at 0.9 (1.7 units), back 0.8.
                             GameChange{"LeftAlone", [](SceneObject&) {}, 0.1f, 1, -5.0f},
                             // Put back by 2.2 units: 2.5 units on from -3 stay short of the wall.
                             GameChange{"MovedBack",
                                        [](SceneObject& b) {
                                            b.SetPosition({-3.0f, 0.0f});
                                        },
                                        -0.5f, 0, 5.0f},
                             GameChange{"TurnedAround",
                                        [](SceneObject& b) {
                                            b.GetComponent<PhysicsBody>()->SetVelocity({-5.0f, 0.0f});
                                        },
                                        -3.3f, 0, -5.0f},
                             GameChange{"Stopped",
                                        [](SceneObject& b) {
                                            b.GetComponent<PhysicsBody>()->SetVelocity({0.0f, 0.0f});
                                        },
                                        -0.8f, 0, 0.0f},
                             // Twice the radius strikes the face at 0.8 (1.6 units) and comes back 0.9.
                             GameChange{"GrownToTwiceItsSize",
                                        [](SceneObject& b) {
                                            b.SetScale({2.0f, 2.0f});
                                        },
                                        -0.1f, 1, -5.0f}),
                         [](const testing::TestParamInfo<GameChange>& info) {
                             return std::string(info.param.name);
                         });

/// Something the game does to the wall while the solver moves a ball at it, and where the ball is
/// half a second later: the solver reads the field's shapes again only when one of them changed.
struct FieldChange {
    const char* name;
    std::function<void(SceneObject&, PhysicsWorld&)> change;
    float x;
    int contacts;
};

void PrintTo(const FieldChange& c, std::ostream* os) {
    *os << c.name;
}

class BallSolverFieldChange : public BallFlyingAtTheWall<FieldChange> {};

TEST_P(BallSolverFieldChange, TheBallMeetsTheWallAsItIsNow) {
    const FieldChange& c = GetParam();
    // The wall was filed by the two steps taken.
    c.change(*wall, w.physics);
    w.StepPhysics(25);  // 0.5 s: 2.5 units of travel
    EXPECT_NEAR(ball->Position().x, c.x, 1e-3f);
    EXPECT_EQ(RecordOf(*ball).contacts, c.contacts);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BallSolverFieldChange,
    testing::Values(
        // Left alone: to the face at 0.9 (1.7 units), back 0.8.
        FieldChange{"LeftAlone", [](SceneObject&, PhysicsWorld&) {}, 0.1f, 1},
        // The face at 0: struck at -0.1 (0.7 units), back 1.8.
        FieldChange{"MovedCloser",
                    [](SceneObject& wall, PhysicsWorld&) {
                        wall.SetPosition({0.5f, 0.0f});
                    },
                    -1.9f, 1},
        // The face at 1.4: struck at 1.3 (2.1 units), back 0.4.
        FieldChange{"Narrowed",
                    [](SceneObject& wall, PhysicsWorld&) {
                        wall.GetComponent<BoxCollider>()->SetSize({0.2f, 4.0f});
                    },
                    0.9f, 1},
        FieldChange{
            "SwitchedOff",
            [](SceneObject& wall, PhysicsWorld&) { wall.GetComponent<BoxCollider>()->SetEnabled(false); },
            1.7f, 0},
        FieldChange{
            "MadeATrigger",
            [](SceneObject& wall, PhysicsWorld&) { wall.GetComponent<BoxCollider>()->SetTrigger(true); },
            1.7f, 0},
        FieldChange{"PutOnALayerTheBallDoesNotReach",
                    [](SceneObject& wall, PhysicsWorld& physics) {
                        physics.SetLayersCollide(kBallLayer, 3, false);
                        wall.GetComponent<BoxCollider>()->SetLayer(3);
                    },
                    1.7f, 0},
        // Its layer stops reaching the ball's: the wall's shape is the same, the field is not.
        FieldChange{"ItsLayerStopsReachingTheBalls",
                    [](SceneObject&, PhysicsWorld& physics) {
                        physics.SetLayersCollide(kBallLayer, kShapeLayer, false);
                    },
                    1.7f, 0},
        // Given a kinematic body moving away at the ball's own speed: the face stays 1.7 ahead.
        FieldChange{"MadeToMoveAwayAsFastAsTheBall",
                    [](SceneObject& wall, PhysicsWorld&) {
                        wall.AddComponent<PhysicsBody>(BodyType::Kinematic).SetVelocity({5.0f, 0.0f});
                    },
                    1.7f, 0}),
    [](const testing::TestParamInfo<FieldChange>& info) { return std::string(info.param.name); });

TEST(BallSolverRouting, AWallStruckTwiceInOneStepCountsOnceInThatStep) {
    // Faces at x = -0.15 and 0.15: the ball's centre runs between -0.05 and 0.05, and at 20 units/s
    // it crosses that 0.1 four times a step, each wall struck twice.
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    SceneObject* ball = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    w.Build([&](Scene& s) {
        auto wall = [&](const char* name, float x) {
            SceneObject& o = s.CreateObject(name);
            o.SetPosition({x, 0.0f});
            o.AddComponent<BoxCollider>(Vec2{0.5f, 4.0f}).SetLayer(kShapeLayer);
            o.AddComponent<PhysicsRecorder>();
            return &o;
        };
        left = wall("left", -0.4f);
        right = wall("right", 0.4f);
        ball = &AddBall(s, "ball", {0.0f, 0.0f}, {20.0f, 0.0f}, kBallLayer);
    });
    w.StepPhysics(1);  // handed to the solver
    const int leftBefore = RecordOf(*left).contacts;
    const int rightBefore = RecordOf(*right).contacts;
    const int ballBefore = RecordOf(*ball).contacts;
    constexpr int kSteps = 10;
    w.StepPhysics(kSteps);
    EXPECT_EQ(RecordOf(*left).contacts - leftBefore, kSteps);
    EXPECT_EQ(RecordOf(*right).contacts - rightBefore, kSteps);
    EXPECT_EQ(RecordOf(*ball).contacts - ballBefore, 2 * kSteps);
    EXPECT_NEAR(std::fabs(ball->GetComponent<PhysicsBody>()->Velocity().x), 20.0f, 1e-4f);
}

}  // namespace
