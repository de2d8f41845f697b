// The two traps of the solver: it pairs nothing when neither body is dynamic, yet blocks and
// pickups moved by tweens must reach the static trigger lines; and a resting body must still see
// a trigger that is moved onto it, or that it is moved into.

#include <string>

#include "platform/PhysicsFixture.h"

namespace physics_test {
namespace {

enum class Mover { StaticCollider, StaticBody, KinematicMovedByPosition, KinematicByVelocity, Pickup };

struct LineCase {
    const char* name;
    Mover mover;
    bool layerReachesLine;
    int expectedEntries;
};

class PhysicsTrapLine : public testing::TestWithParam<LineCase> {};

// The line lies at y = -2; the mover's lower edge is 0.25 below its centre, so its overlap with the
// line begins when its centre comes down to y = -1.75.
TEST_P(PhysicsTrapLine, NonDynamicBodiesEnterAStaticTriggerLineOncePerCrossing) {
    const LineCase& param = GetParam();
    PhysicsScene w;
    constexpr int kBlock = 2;
    constexpr int kWall = 4;
    constexpr int kLine = 5;
    w.physics.SetLayersCollide(kWall, kLine, false);
    SceneObject* mover = nullptr;
    SceneObject* line = nullptr;
    w.Build([&](Scene& s) {
        line = &s.CreateObject("line");
        line->SetPosition({0.0f, -2.0f});
        auto& segment = line->AddComponent<SegmentCollider>(Vec2{-3.0f, 0.0f}, Vec2{3.0f, 0.0f});
        segment.SetTrigger(true);
        segment.SetLayer(kLine);
        line->AddComponent<PhysicsRecorder>();

        mover = &s.CreateObject("mover");
        Collider* collider = nullptr;
        switch (param.mover) {
            case Mover::StaticCollider:
                collider = &mover->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
                break;
            case Mover::StaticBody:
                mover->AddComponent<PhysicsBody>(BodyType::Static);
                collider = &mover->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
                break;
            case Mover::KinematicMovedByPosition:
                mover->AddComponent<PhysicsBody>(BodyType::Kinematic);
                collider = &mover->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
                break;
            case Mover::KinematicByVelocity:
                mover->AddComponent<PhysicsBody>(BodyType::Kinematic).SetVelocity({0.0f, -3.0f});
                collider = &mover->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
                break;
            case Mover::Pickup:
                collider = &mover->AddComponent<CircleCollider>(0.25f);
                collider->SetTrigger(true);
                break;
        }
        collider->SetLayer(param.layerReachesLine ? kBlock : kWall);
        mover->AddComponent<PhysicsRecorder>();
    });

    // Down through the line and below it, then (for those moved by position) back up through it.
    auto move = [&](float dy, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (param.mover != Mover::KinematicByVelocity)
                mover->SetPosition(mover->Position() + Vec2{0.0f, dy});
            w.h.Step();
        }
    };
    move(-0.05f, 80);
    ASSERT_LT(mover->Position().y, -3.0f);
    if (param.mover == Mover::KinematicByVelocity) {
        mover->GetComponent<PhysicsBody>()->SetVelocity({0.0f, 3.0f});
    }
    move(0.05f, 80);

    EXPECT_EQ(RecordOf(*line).entries, param.expectedEntries);
    EXPECT_EQ(RecordOf(*mover).entries, param.expectedEntries);
    if (param.expectedEntries > 0) {
        // The second entry came on the way up, as the upper edge reached the line.
        EXPECT_NEAR(RecordOf(*mover).lastEntryAt.y, -2.25f, 0.06f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTrapLine,
                         testing::Values(LineCase{"ColliderWithoutBody", Mover::StaticCollider, true, 2},
                                         LineCase{"StaticBody", Mover::StaticBody, true, 2},
                                         LineCase{"KinematicMovedByPosition", Mover::KinematicMovedByPosition,
                                                  true, 2},
                                         LineCase{"KinematicByVelocity", Mover::KinematicByVelocity, true, 2},
                                         LineCase{"PickupTrigger", Mover::Pickup, true, 2},
                                         LineCase{"LayerThatDoesNotReach", Mover::StaticCollider, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTraps, ABlockAlreadyOnTheLineIsEnteredOnceAndAgainAfterItWasHandedOutAgain) {
    // A pooled block handed out onto the line: one entry while it stays; deactivated and handed
    // out at the same place, it enters anew.
    PhysicsScene w;
    SceneObject* block = nullptr;
    SceneObject* line = nullptr;
    w.Build([&](Scene& s) {
        line = &s.CreateObject("line");
        line->AddComponent<SegmentCollider>(Vec2{-3.0f, 0.0f}, Vec2{3.0f, 0.0f}).SetTrigger(true);
        line->AddComponent<PhysicsRecorder>();
        block = &s.CreateObject("block");
        block->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    });
    w.h.StepGameSeconds(0.5);
    EXPECT_EQ(RecordOf(*line).entries, 1);
    block->SetActive(false);
    block->SetActive(true);
    w.h.StepGameSeconds(0.5);
    EXPECT_EQ(RecordOf(*line).entries, 2);
}

struct SleepCase {
    const char* name;
    bool moveTheTrigger;
};

class PhysicsTrapSleep : public testing::TestWithParam<SleepCase> {};

// The body lies still long past the solver's time to fall asleep (half a second), then either it
// is put into the trigger by setting its place, or the trigger is put onto it.
TEST_P(PhysicsTrapSleep, ARestingBodyStillMeetsATriggerAfterAMove) {
    PhysicsScene w;
    SceneObject* ball = nullptr;
    SceneObject* trigger = nullptr;
    w.Build([&](Scene& s) {
        ball = &s.CreateObject("ball");
        ball->AddComponent<PhysicsBody>(BodyType::Dynamic);
        ball->AddComponent<CircleCollider>(0.1f);
        ball->AddComponent<PhysicsRecorder>();
        trigger = &s.CreateObject("trigger");
        trigger->SetPosition({5.0f, 0.0f});
        trigger->AddComponent<BoxCollider>(Vec2{1.0f, 1.0f}).SetTrigger(true);
        trigger->AddComponent<PhysicsRecorder>();
    });
    w.h.StepGameSeconds(2.0);
    ASSERT_EQ(RecordOf(*trigger).entries, 0);

    if (GetParam().moveTheTrigger) {
        trigger->SetPosition({0.0f, 0.0f});
    } else {
        ball->SetPosition({5.0f, 0.0f});
    }
    w.h.StepGameSeconds(0.1);
    EXPECT_EQ(RecordOf(*trigger).entries, 1);
    EXPECT_EQ(RecordOf(*ball).entries, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTrapSleep,
                         testing::Values(SleepCase{"BodyMovedIntoTrigger", false},
                                         SleepCase{"TriggerMovedOntoBody", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
