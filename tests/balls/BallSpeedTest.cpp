// The game's balls keep their speed in play. 200 copies of the game's ball template, launched by
// the fastest character, bounce for 60 s of game time at game speed 3 in a closed box of the
// field's size with three lines of the field's blocks; after every physics step each one still
// flies within 1 % of its launch speed and none has left the box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "balls/Ball.h"
#include "persistence/PlayerList.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/GamePlatform.h"
#include "scenes/MainGameScene.h"
#include "support/GameHarness.h"

namespace {

using platform::SceneObject;
using platform::Vec2;
using L = volley::MainGameLayout;

constexpr int kBalls = 200;
constexpr float kGameSpeed = 3.0f;
constexpr double kGameSeconds = 60.0;

// The inside of the box: the field between the side walls, from the floor to the ceiling.
constexpr float kHalfWidth = 2.8f;
constexpr float kBottom = L::kFloorY;
constexpr float kTop = L::kCeilingY;
constexpr float kBlockPitch = 0.8036f;

/// Looks at every ball before every world step, so that the state after each step is seen.
class SpeedProbe : public platform::ComponentOf<SpeedProbe> {
public:
    std::vector<volley::Ball*> balls;
    float launchSpeed = 0.0f;
    float slowest = 1e9f;
    float fastest = 0.0f;
    int outside = 0;
    long long looks = 0;

protected:
    void PhysicsStep() override {
        for (volley::Ball* ball : balls) {
            const float speed = ball->_rigidbody->Velocity().Length();
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
            const Vec2 p = ball->Owner().Position();
            if (std::fabs(p.x) > kHalfWidth || p.y < kBottom || p.y > kTop) ++outside;
        }
        ++looks;
    }
};

void Wall(platform::Scene& s, Vec2 at, Vec2 size) {
    SceneObject& wall = s.CreateObject("Wall");
    wall.SetPosition(at);
    auto& box = wall.AddComponent<platform::BoxCollider>(size);
    box.SetLayer(volley::kWallLayer);
    box.SetFriction(0.0f);
}

/// A block as the field has it: kinematic, on the block layer, a seam narrower than a ball from
/// its neighbours.
void Block(platform::Scene& s, Vec2 at) {
    SceneObject& block = s.CreateObject("Block");
    block.SetPosition(at);
    block.AddComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    const float side = kBlockPitch * L::kBlockColliderFraction;
    auto& box = block.AddComponent<platform::BoxCollider>(Vec2{side, side});
    box.SetLayer(volley::kBlockLayer);
    box.SetFriction(0.0f);
}

float FastestBonus(const volley::PlayerList& characters) {
    float fastest = 0.0f;
    for (const volley::PlayerSetting& c : characters.list) fastest = std::max(fastest, c.ballSpeedBonus);
    return fastest;
}

void BuildBox(platform::Scene& s, volley::ConfigAssets& assets, SpeedProbe*& probe) {
    Wall(s, {-kHalfWidth - 0.6f, 0.0f}, {1.2f, 12.0f});
    Wall(s, {kHalfWidth + 0.6f, 0.0f}, {1.2f, 12.0f});
    Wall(s, {0.0f, kTop + 0.6f}, {8.0f, 1.2f});
    Wall(s, {0.0f, kBottom - 0.6f}, {8.0f, 1.2f});
    for (int line = 0; line < 3; ++line) {
        for (int column = 0; column < 7; ++column) {
            Block(s, {kBlockPitch * static_cast<float>(column - 3),
                      3.6f - kBlockPitch * static_cast<float>(line)});
        }
    }
    SceneObject& ballTemplate = volley::BuildBallTemplate(s, assets);
    probe = &s.CreateObject("Probe").AddComponent<SpeedProbe>();
    // Spread over the lower half of the box, every one in its own direction, as the aim would set it
    // before each launch.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-kHalfWidth + 0.2f, kHalfWidth - 0.2f);
    std::uniform_real_distribution<float> y(kBottom + 0.2f, 0.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    const float bonus = FastestBonus(assets.GetPlayerList());
    volley::ShotDirection& aim = assets.GetShotDirection();
    for (int i = 0; i < kBalls; ++i) {
        SceneObject& copy = s.Instantiate(ballTemplate, {x(random), y(random)});
        auto* ball = copy.GetComponent<volley::Ball>();
        const float a = angle(random);
        aim.direction = {std::cos(a), std::sin(a)};
        ball->playerSpeed = bonus;
        ball->Shoot();
        probe->balls.push_back(ball);
    }
    probe->launchSpeed = probe->balls.front()->LaunchSpeed();
}

TEST(BallSpeed, TwoHundredBallsOfTheFastestCharacterKeepTheirSpeedAndStayInTheBox) {
    testing_support::GameHarness h;
    SpeedProbe* probe = nullptr;
    h.Load("Box", [&](platform::Scene& s) { BuildBox(s, h.Assets(), probe); });
    // The fastest character launches the game's ball at its base speed raised by its bonus.
    const float bonus = FastestBonus(h.Assets().GetPlayerList());
    ASSERT_GT(bonus, 0.0f);
    ASSERT_FLOAT_EQ(probe->launchSpeed, static_cast<float>(L::kBallSpeed) * (1.0f + bonus));

    h.SetSpeed(kGameSpeed);
    h.StepGameSeconds(kGameSeconds);

    const auto* world = h.GetEngine().Get<platform::PhysicsWorld>();
    EXPECT_GE(world->StepCount(), 3000);
    EXPECT_GE(probe->looks, 3000);
    EXPECT_EQ(probe->outside, 0);
    EXPECT_GE(probe->slowest, probe->launchSpeed * 0.99f);
    EXPECT_LE(probe->fastest, probe->launchSpeed * 1.01f);
}

}  // namespace
