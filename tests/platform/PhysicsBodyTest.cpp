// Bodies and colliders follow their objects: out of the world while inactive, back at the
// object's place when active again, moved with the object, copied from templates with bodies of
// their own, gone with their object; colliders switch on and off by themselves, act as static
// without a body, and follow scale and shape changes.

#include <numbers>
#include <vector>

#include "platform/PhysicsFixture.h"

namespace physics_test {
namespace {

/// Where a ray along x from far left at height `y` first meets something solid.
float FirstSolidX(const PhysicsWorld& physics, float y) {
    auto hit = physics.RayCast({-50.0f, y}, {50.0f, y});
    return hit ? hit->point.x : 1e9f;
}

SceneObject& AddBlock(Scene& s, Vec2 at) {
    SceneObject& block = s.CreateObject("block");
    block.SetPosition(at);
    block.AddComponent<BoxCollider>(Vec2{0.5f, 4.0f});
    block.AddComponent<PhysicsRecorder>();
    return block;
}

TEST(PhysicsBody, DeactivationTakesTheBodyOutAndActivationPutsItBackAtTheObjectsPlace) {
    PhysicsScene w;
    SceneObject* ball = nullptr;
    w.Build([&](Scene& s) { ball = &AddBall(s, "ball", {0.0f, 0.0f}, {5.0f, 0.0f}); });
    auto* body = ball->GetComponent<PhysicsBody>();
    w.StepPhysics(10);
    EXPECT_NEAR(ball->Position().x, 1.0f, 1e-4f);

    ball->SetActive(false);
    EXPECT_FALSE(body->IsInWorld());
    EXPECT_EQ(w.physics.BodyCount(), 0);
    ball->SetPosition({0.0f, 3.0f});
    w.StepPhysics(10);
    EXPECT_EQ(ball->Position(), (Vec2{0.0f, 3.0f}));

    ball->SetActive(true);
    EXPECT_TRUE(body->IsInWorld());
    EXPECT_EQ(w.physics.BodyCount(), 1);
    EXPECT_EQ(body->Velocity(), (Vec2{5.0f, 0.0f}));
    w.StepPhysics(10);
    EXPECT_NEAR(ball->Position().x, 1.0f, 1e-4f);
    EXPECT_EQ(ball->Position().y, 3.0f);
}

TEST(PhysicsBody, AKinematicBodyTurnedByTheGameTakesTheTurnItsBodyHoldsInEveryStep) {
    // The body holds a turn in radians; the object gets back the degrees of that, which is not
    // always the float it was given. Written back after the step that follows the turn, and not
    // lost in the steps after, where the library's step is passed by (nothing has a velocity).
    PhysicsScene w;
    SceneObject* block = nullptr;
    w.Build([&](Scene& s) {
        block = &s.CreateObject("block");
        block->AddComponent<PhysicsBody>(BodyType::Kinematic);
        block->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    });
    w.StepPhysics(2);
    constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
    // Turns whose degrees do not come back as they were, each followed by one that does.
    std::vector<float> turns;
    for (float turn = 0.7f; turns.size() < 12 && turn < 360.0f; turn += 1.3f) {
        if ((turn / kDegreesPerRadian) * kDegreesPerRadian == turn) continue;
        turns.push_back(turn);
        turns.push_back(90.0f);
    }
    ASSERT_EQ(turns.size(), 12u);
    for (const float turn : turns) {
        block->SetRotation(turn);
        const float held = (turn / kDegreesPerRadian) * kDegreesPerRadian;
        for (int step = 0; step < 3; ++step) {
            w.StepPhysics(1);
            EXPECT_EQ(block->Rotation(), held) << "turned to " << turn << ", step " << step;
        }
    }
}

TEST(PhysicsBody, ABodyUnderParentsFollowsWhenOnlyAParentMoves) {
    // Two blocks 10 to the right of their parents, one parent at the root and one under another
    // object: the game moves, scales and turns only the parents, and the blocks' bodies follow
    // from the next step. The upper block (y = 10) is the one under two parents.
    PhysicsScene w;
    SceneObject* parent = nullptr;
    SceneObject* root = nullptr;
    w.Build([&](Scene& s) {
        auto block = [&](SceneObject& under, float y) {
            SceneObject& b = s.CreateObject("block");
            b.SetParent(&under);
            b.SetLocalPosition({10.0f, y});
            b.AddComponent<PhysicsBody>(BodyType::Kinematic);
            b.AddComponent<BoxCollider>(Vec2{0.5f, 4.0f});
        };
        parent = &s.CreateObject("parent");
        block(*parent, 0.0f);
        root = &s.CreateObject("root");
        SceneObject& middle = s.CreateObject("middle");
        middle.SetParent(root);
        block(middle, 10.0f);
    });
    w.StepPhysics(2);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), 9.75f, 1e-4f);
    EXPECT_NEAR(FirstSolidX(w.physics, 10.0f), 9.75f, 1e-4f);
    parent->SetPosition({-8.0f, 0.0f});
    w.StepPhysics(1);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), 1.75f, 1e-4f);
    // Twice the size: 20 to the right of the parent, half a unit wide each way.
    parent->SetScale({2.0f, 2.0f});
    w.StepPhysics(1);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), 11.5f, 1e-4f);
    // Turned half round: 20 to the left of it.
    parent->SetRotation(180.0f);
    w.StepPhysics(1);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), -28.5f, 1e-3f);
    // The upper block's parent's own parent moved: everything under it goes along.
    root->SetPosition({5.0f, 0.0f});
    w.StepPhysics(1);
    EXPECT_NEAR(FirstSolidX(w.physics, 10.0f), 14.75f, 1e-4f);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), -28.5f, 1e-3f);
}

TEST(PhysicsBody, MovingAnObjectMovesItsBody) {
    PhysicsScene w;
    SceneObject* ball = nullptr;
    SceneObject* block = nullptr;
    w.Build([&](Scene& s) {
        ball = &AddBall(s, "ball", {0.0f, 5.0f}, {0.0f, 0.0f});
        block = &AddBlock(s, {10.0f, 0.0f});
    });
    w.StepPhysics(1);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), 9.75f, 1e-4f);

    // A block moved by setting its place (as a tween does) is met there from the next step on.
    block->SetPosition({2.0f, 0.0f});
    w.StepPhysics(1);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), 1.75f, 1e-4f);

    // A ball put somewhere flies on from there with its velocity, and bounces off the block.
    ball->GetComponent<PhysicsBody>()->SetVelocity({10.0f, 0.0f});
    ball->SetPosition({0.0f, 0.0f});
    w.StepPhysics(1);
    EXPECT_NEAR(ball->Position().x, 0.2f, 1e-4f);
    EXPECT_EQ(ball->Position().y, 0.0f);
    w.StepPhysics(20);
    EXPECT_EQ(RecordOf(*block).contacts, 1);
    EXPECT_LT(ball->Position().x, 1.0f);
}

TEST(PhysicsBody, AfterStepsWhereNothingMovedTheLibraryBodiesMoveAndMeetShapesWhereTheyAreNow) {
    // Balls aside, nothing here moves at first: steps with nothing for the library to do. Then a
    // block is moved, a kinematic one is set going, and a plain dynamic box (not a ball) is added.
    PhysicsScene w;
    SceneObject* block = nullptr;
    SceneObject* slider = nullptr;
    w.Build([&](Scene& s) {
        block = &AddBlock(s, {10.0f, 0.0f});
        slider = &s.CreateObject("slider");
        slider->SetPosition({0.0f, 8.0f});
        slider->AddComponent<PhysicsBody>(BodyType::Kinematic);
        slider->AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    });
    w.StepPhysics(5);
    block->SetPosition({3.0f, 0.0f});
    w.StepPhysics(5);
    slider->GetComponent<PhysicsBody>()->SetVelocity({0.0f, -5.0f});
    SceneObject& box = w.h.Scene().CreateObject("box");
    box.SetPosition({0.0f, 0.0f});
    box.AddComponent<PhysicsBody>(BodyType::Dynamic).SetVelocity({10.0f, 0.0f});
    box.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    box.AddComponent<PhysicsRecorder>();
    w.StepPhysics(20);

    EXPECT_NEAR(slider->Position().y, 6.0f, 1e-4f);
    EXPECT_EQ(RecordOf(*block).contacts, 1);
    EXPECT_EQ(RecordOf(box).contacts, 1);
    EXPECT_LT(box.Position().x, 2.75f);
}

TEST(PhysicsBody, CopiesOfATemplateEachGetABodyOfTheirOwn) {
    PhysicsScene w;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    const SceneObject* model = nullptr;
    w.Build([&](Scene& s) {
        SceneObject& t = s.CreateTemplate("ball");
        auto& body = t.AddComponent<PhysicsBody>(BodyType::Dynamic);
        body.SetVelocity({1.0f, 0.0f});
        body.SetBullet(true);
        body.SetHoldSpeed(true);
        auto& circle = t.AddComponent<CircleCollider>(0.2f);
        circle.SetLayer(3);
        circle.SetRestitution(1.0f);
        model = &t;
    });
    EXPECT_EQ(w.physics.BodyCount(), 0);
    first = &w.h.Scene().Instantiate(*model, {0.0f, 0.0f});
    second = &w.h.Scene().Instantiate(*model, {0.0f, 2.0f});
    EXPECT_EQ(w.physics.BodyCount(), 2);
    EXPECT_FALSE(model->GetComponent<PhysicsBody>()->IsInWorld());

    auto* a = first->GetComponent<PhysicsBody>();
    auto* b = second->GetComponent<PhysicsBody>();
    EXPECT_TRUE(b->IsBullet());
    EXPECT_TRUE(b->HoldsSpeed());
    EXPECT_EQ(second->GetComponent<CircleCollider>()->Layer(), 3);
    EXPECT_EQ(second->GetComponent<CircleCollider>()->Radius(), 0.2f);
    a->SetVelocity({0.0f, -5.0f});
    w.StepPhysics(10);
    EXPECT_NEAR(first->Position().y, -1.0f, 1e-4f);
    EXPECT_NEAR(second->Position().x, 0.2f, 1e-4f);
    EXPECT_EQ(b->Velocity(), (Vec2{1.0f, 0.0f}));
}

TEST(PhysicsBody, ADestroyedObjectOrAnUnloadedSceneTakesItsBodiesAlong) {
    PhysicsScene w;
    SceneObject* ball = nullptr;
    w.Build([&](Scene& s) {
        ball = &AddBall(s, "ball", {0.0f, 0.0f}, {1.0f, 0.0f});
        AddBlock(s, {5.0f, 0.0f});
    });
    EXPECT_EQ(w.physics.BodyCount(), 2);
    w.h.Scene().Destroy(*ball);
    w.h.Step();
    EXPECT_EQ(w.physics.BodyCount(), 1);

    w.h.AddScene("Empty", [](Scene&) {});
    w.h.GetEngine().LoadScene("Empty");
    w.h.Step();
    EXPECT_EQ(w.physics.BodyCount(), 0);
}

TEST(PhysicsBody, AColliderSwitchedOffTouchesNothingUntilSwitchedOnAgain) {
    // The block's own collider off (a dead line after it fired), then the ball's (a ball gliding
    // to the collector keeps its body, and is still moved with its object).
    PhysicsScene w;
    SceneObject* ball = nullptr;
    SceneObject* block = nullptr;
    w.Build([&](Scene& s) {
        ball = &AddBall(s, "ball", {0.0f, 0.0f}, {10.0f, 0.0f});
        block = &AddBlock(s, {1.0f, 0.0f});
    });
    auto* blockCollider = block->GetComponent<BoxCollider>();
    blockCollider->SetEnabled(false);
    EXPECT_FALSE(blockCollider->IsInWorld());
    w.StepPhysics(10);
    EXPECT_GT(ball->Position().x, 1.5f);
    EXPECT_EQ(RecordOf(*block).contacts, 0);

    blockCollider->SetEnabled(true);
    ball->SetPosition({0.0f, 0.0f});
    w.StepPhysics(10);
    EXPECT_EQ(RecordOf(*block).contacts, 1);
    EXPECT_LT(ball->Position().x, 0.75f);

    auto* ballCollider = ball->GetComponent<CircleCollider>();
    ballCollider->SetEnabled(false);
    EXPECT_TRUE(ball->GetComponent<PhysicsBody>()->IsInWorld());
    ball->GetComponent<PhysicsBody>()->SetVelocity({10.0f, 0.0f});
    ball->SetPosition({0.0f, 0.0f});
    w.StepPhysics(10);
    EXPECT_GT(ball->Position().x, 1.5f);
    EXPECT_EQ(RecordOf(*block).contacts, 1);

    ballCollider->SetEnabled(true);
    ball->SetPosition({0.0f, 0.0f});
    w.StepPhysics(10);
    EXPECT_EQ(RecordOf(*block).contacts, 2);
}

TEST(PhysicsBody, CollidersJoinTheBodyOfTheirObjectWhateverTheOrderAndActStaticWithoutOne) {
    PhysicsScene w;
    SceneObject* ball = nullptr;
    w.Build([&](Scene& s) {
        ball = &s.CreateObject("ball");
        ball->SetPosition({-5.0f, 0.0f});
        ball->AddComponent<BoxCollider>(Vec2{0.4f, 0.4f});  // before the body
        ball->AddComponent<PhysicsBody>(BodyType::Dynamic).SetVelocity({5.0f, 0.0f});
    });
    EXPECT_EQ(w.physics.BodyCount(), 1);
    w.StepPhysics(10);
    EXPECT_NEAR(ball->Position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), -4.2f, 1e-4f);

    // The body switched off alone: the collider stays where it is, static, on a body of its own.
    ball->GetComponent<PhysicsBody>()->SetEnabled(false);
    EXPECT_TRUE(ball->GetComponent<BoxCollider>()->IsInWorld());
    EXPECT_EQ(w.physics.BodyCount(), 1);
    w.StepPhysics(10);
    EXPECT_NEAR(ball->Position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), -4.2f, 1e-4f);
    ball->SetPosition({0.0f, 0.0f});
    w.StepPhysics(1);
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), -0.2f, 1e-4f);

    ball->GetComponent<PhysicsBody>()->SetEnabled(true);
    w.StepPhysics(10);
    EXPECT_NEAR(ball->Position().x, 1.0f, 1e-4f);
}

TEST(PhysicsBody, ShapesFollowScaleSizeAndOffset) {
    PhysicsScene w;
    SceneObject* block = nullptr;
    SceneObject* line = nullptr;
    w.Build([&](Scene& s) {
        block = &s.CreateObject("block");
        block->AddComponent<BoxCollider>(Vec2{1.0f, 1.0f});
        line = &s.CreateObject("line");
        line->SetPosition({0.0f, 5.0f});
        line->AddComponent<SegmentCollider>(Vec2{-1.0f, 0.0f}, Vec2{1.0f, 0.0f});
    });
    auto* box = block->GetComponent<BoxCollider>();
    EXPECT_EQ(box->Bounds().min, (Vec2{-0.5f, -0.5f}));

    block->SetScale({2.0f, 1.0f});
    w.StepPhysics(1);
    EXPECT_EQ(box->Bounds().min, (Vec2{-1.0f, -0.5f}));
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), -1.0f, 1e-4f);

    box->SetSize({2.0f, 1.0f});
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), -2.0f, 1e-4f);
    box->SetOffset({1.0f, 0.0f});
    EXPECT_NEAR(FirstSolidX(w.physics, 0.0f), 0.0f, 1e-4f);
    EXPECT_EQ(box->Bounds().max, (Vec2{4.0f, 0.5f}));

    block->SetRotation(90.0f);
    w.StepPhysics(1);
    EXPECT_NEAR(box->Bounds().max.y, 4.0f, 1e-4f);

    auto ray = w.physics.RayCast({0.0f, 10.0f}, {0.0f, 0.0f});
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->collider, line->GetComponent<SegmentCollider>());
    EXPECT_NEAR(ray->point.y, 5.0f, 1e-4f);
}

TEST(PhysicsBody, RayCastMeetsTheNearestSolidColliderOnTheGivenLayers) {
    PhysicsScene w;
    Collider* trigger = nullptr;
    Collider* masked = nullptr;
    Collider* solid = nullptr;
    w.Build([&](Scene& s) {
        auto add = [&](float x) -> Collider& {
            SceneObject& o = s.CreateObject("o");
            o.SetPosition({x, 0.0f});
            return o.AddComponent<CircleCollider>(0.5f);
        };
        trigger = &add(1.0f);
        trigger->SetTrigger(true);
        masked = &add(2.0f);
        masked->SetLayer(4);
        solid = &add(3.0f);
    });
    auto hit = w.physics.RayCast({0.0f, 0.0f}, {10.0f, 0.0f}, ~PhysicsLayers::Bit(4));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, solid);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 0.25f, 1e-4f);
    auto all = w.physics.RayCast({0.0f, 0.0f}, {10.0f, 0.0f});
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->collider, masked);
    EXPECT_FALSE(w.physics.RayCast({0.0f, 0.0f}, {0.0f, 0.0f}).has_value());
    EXPECT_FALSE(w.physics.RayCast({0.0f, 5.0f}, {10.0f, 5.0f}).has_value());
}

TEST(PhysicsBody, WithoutAPhysicsWorldBodiesAndCollidersStayOutWithALogLine) {
    testing_support::Harness h;
    SceneObject* ball = nullptr;
    h.Load("NoWorld", [&](Scene& s) { ball = &AddBall(s, "ball", {0.0f, 0.0f}, {1.0f, 0.0f}); });
    h.Step(5);
    EXPECT_FALSE(ball->GetComponent<PhysicsBody>()->IsInWorld());
    EXPECT_FALSE(ball->GetComponent<CircleCollider>()->IsInWorld());
    EXPECT_EQ(ball->Position(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(h.LogLines().Count("No physics world: the body of 'ball' stays out of it"), 1);
    EXPECT_EQ(h.LogLines().Count("No physics world: the collider of 'ball' stays out of it"), 1);
}

}  // namespace
}  // namespace physics_test
