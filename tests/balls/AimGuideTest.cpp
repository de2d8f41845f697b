// The aim guide in the game's own scene, aimed through the pointer as a player aims: its path ends
// where the first ball of the volley really bounces, it leaves along the ball's bounce, it is not
// drawn while the aim is refused, and the pause panel's switch turns it off for good.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "balls/AimGuide.h"
#include "balls/ArrowDirection.h"
#include "balls/Ball.h"
#include "balls/BallList.h"
#include "persistence/SaveData.h"
#include "persistence/ShotDirection.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/HudLayout.h"
#include "scenes/MainGameScene.h"
#include "support/GameHarness.h"

namespace {

using platform::Vec2;
using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using L = volley::MainGameLayout;

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

/// The unit vector `degrees` from straight up, positive to the left as the arrow turns.
Vec2 DirectionAt(float degrees) {
    return {-std::sin(degrees * kDegreesToRadians), std::cos(degrees * kDegreesToRadians)};
}

/// Where the lines `a + s da` and `b + t db` meet.
Vec2 Meet(Vec2 a, Vec2 da, Vec2 b, Vec2 db) {
    const float cross = da.x * db.y - da.y * db.x;
    const Vec2 ab = b - a;
    const float s = (ab.x * db.y - ab.y * db.x) / cross;
    return a + da * s;
}

GameHarnessOptions NoAdverts(const std::filesystem::path& dataDir = {}) {
    GameHarnessOptions options;
    options.installAdNetworks = [](platform::Engine&) {};
    options.dataDir = dataDir;
    return options;
}

class AimGuideTest : public ::testing::Test {
protected:
    explicit AimGuideTest(const GameHarnessOptions& options = NoAdverts()) : game(options) {
        game.LoadMainGame();
        game.Step(2);
        guide = game.Scene().FindComponent<volley::AimGuide>();
        launch = game.Scene().Find("LaunchPoint")->Position();
    }

    /// Presses out along `degrees` and drags further out, holding the finger there.
    void AimAt(float degrees) {
        game.PressAt(launch + DirectionAt(degrees) * 0.8f);
        for (float reach : {1.2f, 1.6f, 2.0f}) game.DragTo(launch + DirectionAt(degrees) * reach);
        game.Step();
    }

    int DotsShown() const {
        int shown = 0;
        for (const platform::SpriteRenderer* dot : guide->dots) shown += dot->IsEnabled() ? 1 : 0;
        return shown;
    }

    GameHarness game;
    volley::AimGuide* guide = nullptr;
    Vec2 launch;
};

class AimGuidePathTest : public AimGuideTest, public ::testing::WithParamInterface<float> {};

TEST_P(AimGuidePathTest, ItEndsWhereTheFirstBallBouncesAndLeavesAlongItsBounce) {
    const float degrees = GetParam();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->IsShowing()) << "no guide before a press";
    AimAt(degrees);
    ASSERT_TRUE(guide->IsShowing());
    const Vec2 direction = game.Assets().GetShotDirection().direction;
    const std::optional<volley::AimPath> path = guide->PathFor(launch, direction);
    ASSERT_TRUE(path.has_value());
    EXPECT_GT(DotsShown(), 3);
    // Every dot lies on the path's two legs.
    for (const platform::SpriteRenderer* dot : guide->dots) {
        if (!dot->IsEnabled()) continue;
        const Vec2 at = dot->Owner().Position();
        const auto off = [&](Vec2 from, Vec2 to) {
            const Vec2 unit = (to - from).Normalized();
            const Vec2 d = at - from;
            return std::abs(d.x * unit.y - d.y * unit.x);
        };
        EXPECT_LT(std::min(off(path->start, path->contact), off(path->contact, path->stubEnd)), 1e-3f);
    }
    ASSERT_NE(guide->ghost, nullptr);
    EXPECT_TRUE(guide->ghost->IsEnabled());
    EXPECT_LT((guide->ghost->Owner().Position() - path->contact).Length(), 1e-4f);

    // Fire, and follow the first ball to its first change of course.
    game.ReleaseAt(launch + DirectionAt(degrees) * 2.0f);
    EXPECT_FALSE(guide->IsShowing()) << "the guide goes with the shot";
    volley::BallList* balls = volley::BallList::Instance();
    ASSERT_TRUE(game.StepUntil([&] { return !balls->activeBalls.empty(); }, 1.0));
    volley::Ball* first = balls->activeBalls.front();
    Vec2 after;
    Vec2 bounced;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            const Vec2 v = first->_rigidbody->Velocity();
            if (v.Normalized().Dot(direction) > 0.9999f) return false;
            after = first->Owner().Position();
            bounced = v.Normalized();
            return true;
        },
        3.0));
    const Vec2 contact = Meet(launch, direction, after, bounced);
    EXPECT_NEAR(contact.x, path->contact.x, 0.01f);
    EXPECT_NEAR(contact.y, path->contact.y, 0.01f);
    const Vec2 stub = (path->stubEnd - path->contact).Normalized();
    EXPECT_NEAR(stub.x, bounced.x, 1e-3f);
    EXPECT_NEAR(stub.y, bounced.y, 1e-3f);
}

// Steep into the first line, and flat into both walls. (A shot straight up comes straight back,
// which leaves no second line to meet the first.)
INSTANTIATE_TEST_SUITE_P(Angles, AimGuidePathTest, ::testing::Values(6.0f, 20.0f, -35.0f, 62.0f, -74.0f),
                         [](const auto& info) {
                             const float d = info.param;
                             return std::string(d < 0.0f ? "Right" : "Left") +
                                    std::to_string(static_cast<int>(std::abs(d)));
                         });

TEST_F(AimGuideTest, NoGuideWhileTheAimIsRefusedAndItComesBackWithTheFinger) {
    AimAt(30.0f);
    ASSERT_TRUE(guide->IsShowing());
    // Beyond the turn limit, the arrow stays where it was, but the guide goes.
    game.DragTo(launch + DirectionAt(-85.0f) * 2.0f);
    game.Step();
    EXPECT_FALSE(guide->IsShowing());
    EXPECT_EQ(DotsShown(), 0);
    // Below the launch point.
    game.DragTo(launch + Vec2{0.5f, -0.3f});
    game.Step();
    EXPECT_FALSE(guide->IsShowing());
    game.DragTo(launch + DirectionAt(-40.0f) * 2.0f);
    game.Step();
    EXPECT_TRUE(guide->IsShowing());
    // A release under the launch line cancels: no volley, no guide.
    game.DragTo(launch + Vec2{0.5f, -0.3f});
    game.ReleaseAt(launch + Vec2{0.5f, -0.3f});
    game.Step(3);
    EXPECT_FALSE(guide->IsShowing());
    EXPECT_TRUE(volley::BallList::Instance()->activeBalls.empty());
}

TEST_F(AimGuideTest, ThePauseSwitchTurnsItOffAndTheChoiceIsKept) {
    EXPECT_TRUE(volley::SaveData::IsAimGuideOn()) << "on for a new player";
    ASSERT_TRUE(game.PressButton(volley::HudNames::kPauseButton));
    ASSERT_TRUE(game.PressButton(volley::HudNames::kGuideSwitch));
    EXPECT_FALSE(guide->IsOn());
    EXPECT_FALSE(volley::SaveData::IsAimGuideOn());
    ASSERT_TRUE(game.PressButton(volley::HudNames::kResumeButton));
    AimAt(20.0f);
    EXPECT_FALSE(guide->IsShowing());
    EXPECT_EQ(DotsShown(), 0);

    // The next game on this device starts with it off; the switch turns it on again.
    GameHarness next(NoAdverts(game.DataDir()));
    next.LoadMainGame();
    next.Step(2);
    auto* again = next.Scene().FindComponent<volley::AimGuide>();
    EXPECT_FALSE(again->IsOn());
    ASSERT_TRUE(next.PressButton(volley::HudNames::kPauseButton));
    ASSERT_TRUE(next.PressButton(volley::HudNames::kGuideSwitch));
    EXPECT_TRUE(again->IsOn());
    EXPECT_TRUE(volley::SaveData::IsAimGuideOn());
}

}  // namespace
