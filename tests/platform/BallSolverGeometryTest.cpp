// The ball solver against cases whose answers are known on paper: where a ball is and which way it
// flies after one step of 0.02 s at 50 units per second (1 unit of travel), with every bounce taken
// exactly at the moment it touches, and the speed kept.
#include <cmath>
#include <string>
#include <vector>

#include "platform/PhysicsFixture.h"

namespace {

using namespace physics_test;

constexpr int kBallLayer = 1;
constexpr int kShapeLayer = 2;
constexpr float kSpeed = 50.0f;
const float kDiagonal = std::sqrt(0.5f);

struct Block {
    Vec2 at;
    Vec2 size;
};

struct GeometryCase {
    std::string name;
    std::vector<Block> blocks;
    Vec2 start;
    Vec2 velocity;
    Vec2 end;
    Vec2 endVelocity;
    int contacts;
    int steps = 1;
};

std::ostream& operator<<(std::ostream& out, const GeometryCase& c) {
    return out << c.name;
}

// The block most cases strike: 1 wide, 0.5 high, faces at x = -0.5 and 0.5, y = 0.75 and 1.25.
const Block kBlock{{0.0f, 1.0f}, {1.0f, 0.5f}};
// Its lower right corner, and the direction out of the block through it.
const Vec2 kCorner{0.5f, 0.75f};
const Vec2 kOut{kDiagonal, -kDiagonal};

Vec2 Along(float degreesFromUp) {
    const float r = degreesFromUp * 3.14159265358979f / 180.0f;
    return {std::sin(r) * kSpeed, std::cos(r) * kSpeed};
}

std::vector<GeometryCase> Cases() {
    const float shallow = 80.0f;  // the widest launch angle from straight up
    const Vec2 s = Along(shallow);
    // A wall at x = 1 (face), the ball launched from x = 0: it reaches x = 0.9 after 0.9 / s.x of
    // a unit of time, then comes back.
    const float toWall = 0.9f / s.x;
    const float back = 0.02f - toWall;
    return {
        {"HeadOnBottomFace", {kBlock}, {0.0f, 0.0f}, {0.0f, kSpeed}, {0.0f, 0.30f}, {0.0f, -kSpeed}, 1},
        {"HeadOnTopFace", {kBlock}, {0.0f, 2.0f}, {0.0f, -kSpeed}, {0.0f, 1.70f}, {0.0f, kSpeed}, 1},
        {"HeadOnLeftFace", {kBlock}, {-1.0f, 1.0f}, {kSpeed, 0.0f}, {-1.2f, 1.0f}, {-kSpeed, 0.0f}, 1},
        {"HeadOnRightFace", {kBlock}, {1.0f, 1.0f}, {-kSpeed, 0.0f}, {1.2f, 1.0f}, {kSpeed, 0.0f}, 1},
        // 30 across, 40 up: the bottom face at y = 0.65 is reached after 0.01625 s, at x = 0.4875.
        {"ObliqueOnBottomFace", {kBlock}, {0.0f, 0.0f}, {30.0f, 40.0f}, {0.6f, 0.5f}, {30.0f, -40.0f}, 1},
        {"ObliqueOnTopFace", {kBlock}, {0.0f, 2.0f}, {30.0f, -40.0f}, {0.6f, 1.5f}, {30.0f, 40.0f}, 1},
        {"ObliqueOnLeftFace", {kBlock}, {-1.0f, 0.9f}, {40.0f, 30.0f}, {-1.0f, 1.5f}, {-40.0f, 30.0f}, 1},
        {"ObliqueOnRightFace", {kBlock}, {1.0f, 0.9f}, {-40.0f, 30.0f}, {1.0f, 1.5f}, {40.0f, 30.0f}, 1},
        // Straight at the corner: it touches at 0.1 from it, after 0.5 * sqrt(2) - 0.1 of travel, and
        // comes straight back for the rest of the unit.
        {"CornerHit",
         {kBlock},
         kCorner + kOut * 0.70710678f,
         kOut * -kSpeed,
         kCorner + kOut * (0.1f + (1.0f - (0.70710678f - 0.1f))),
         kOut * kSpeed,
         1},
        // Up beside the right face, just over a radius from it: it passes the corner untouched.
        {"GrazingACornerMisses",
         {kBlock},
         {0.6001f, 0.0f},
         {0.0f, kSpeed},
         {0.6001f, 1.0f},
         {0.0f, kSpeed},
         0},
        // Between faces at x = -0.3 and 0.3: right to x = 0.2 (0.2), left to -0.2 (0.4), right 0.4.
        {"TwoBouncesInOneStep",
         {{{-0.8f, 0.0f}, {1.0f, 4.0f}}, {{0.8f, 0.0f}, {1.0f, 4.0f}}},
         {0.0f, 0.0f},
         {kSpeed, 0.0f},
         {0.2f, 0.0f},
         {kSpeed, 0.0f},
         2},
        // Touching the top of a floor and flying along it: nothing to bounce off.
        {"LaunchedAlongAWall",
         {{{0.0f, -0.5f}, {4.0f, 1.0f}}},
         {0.0f, 0.1f},
         {kSpeed, 0.0f},
         {1.0f, 0.1f},
         {kSpeed, 0.0f},
         0},
        // Two blocks whose facing sides are one ball diameter apart: it fits exactly and flies through.
        {"BetweenTwoBlocksOneDiameterApart",
         {{{-0.6f, 0.0f}, {1.0f, 1.0f}}, {{0.6f, 0.0f}, {1.0f, 1.0f}}},
         {0.0f, -1.0f},
         {0.0f, kSpeed},
         {0.0f, 0.0f},
         {0.0f, kSpeed},
         0},
        // Under the left of two blocks 0.03 apart (faces at x = -0.015 and 0.015, bottoms at 0.625),
        // 0.006 from the corner of the right one when it strikes: both blocks count the hit, as
        // the library's skin always made them, and the ball comes straight back off the face.
        {"StrikingWhereTwoBlocksMeetStrikesBoth",
         {{{-0.39f, 1.0f}, {0.75f, 0.75f}}, {{0.39f, 1.0f}, {0.75f, 0.75f}}},
         {-0.02f, 0.0f},
         {0.0f, kSpeed},
         {-0.02f, 0.05f},
         {0.0f, -kSpeed},
         2},
        {"SteepestLaunchStraightUp", {kBlock}, {0.0f, -0.2f}, Along(0.0f), {0.0f, 0.5f}, {0.0f, -kSpeed}, 1},
        {"ShallowestLaunchIntoASideWall",
         {{{1.5f, 0.0f}, {1.0f, 4.0f}}},
         {0.0f, 0.0f},
         s,
         {0.9f - s.x * back, s.y * 0.02f},
         {-s.x, s.y},
         1},
    };
}

class BallSolverGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(BallSolverGeometry, EndsWhereThePaperSays) {
    const GeometryCase& c = GetParam();
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    SceneObject* ball = nullptr;
    w.Build([&](Scene& s) {
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            SceneObject& block = s.CreateObject("block" + std::to_string(i));
            block.SetPosition(c.blocks[i].at);
            block.AddComponent<BoxCollider>(c.blocks[i].size).SetLayer(kShapeLayer);
            block.AddComponent<PhysicsRecorder>();
        }
        ball = &AddBall(s, "ball", c.start, c.velocity, kBallLayer);
    });
    w.StepPhysics(c.steps);

    const Vec2 at = ball->Position();
    const Vec2 v = ball->GetComponent<PhysicsBody>()->Velocity();
    EXPECT_NEAR(at.x, c.end.x, 2e-5f);
    EXPECT_NEAR(at.y, c.end.y, 2e-5f);
    EXPECT_NEAR(v.x, c.endVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.endVelocity.y, 1e-4f);
    EXPECT_NEAR(v.Length(), c.velocity.Length(), 1e-4f);
    EXPECT_EQ(RecordOf(*ball).contacts, c.contacts);
}

INSTANTIATE_TEST_SUITE_P(Cases, BallSolverGeometry, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
