// Layers: up to 16, by number or by name, and the matrix of which reach which; balls never hit
// each other, pass through pickups and bounce off blocks.

#include "platform/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST(PhysicsLayers, NamesAndMatrix) {
    PhysicsLayers layers;
    EXPECT_TRUE(layers.Collide(3, 7));
    EXPECT_TRUE(layers.Name(1, "Ball"));
    EXPECT_TRUE(layers.Name(15, "Line"));
    EXPECT_FALSE(layers.Name(2, "Ball"));  // taken by layer 1
    EXPECT_FALSE(layers.Name(16, "Out"));
    EXPECT_FALSE(layers.Name(-1, "Out"));
    EXPECT_FALSE(layers.Name(3, ""));
    EXPECT_EQ(layers.Find("Ball"), 1);
    EXPECT_EQ(layers.Find("Line"), 15);
    EXPECT_EQ(layers.Find("Out"), -1);
    EXPECT_EQ(layers.NameOf(1), "Ball");
    EXPECT_TRUE(layers.Name(1, "Balls"));  // a new name replaces the old one
    EXPECT_EQ(layers.Find("Ball"), -1);

    layers.SetCollide(1, 1, false);
    layers.SetCollide(1, 15, false);
    EXPECT_FALSE(layers.Collide(1, 1));
    EXPECT_FALSE(layers.Collide(15, 1));
    EXPECT_TRUE(layers.Collide(1, 2));
    EXPECT_FALSE(layers.Collide(1, 16));
    const platform::LayerFilter ball = layers.FilterOf(1);
    EXPECT_EQ(ball.category, 1u << 1);
    EXPECT_EQ(ball.mask, 0xFFFFu & ~(1u << 1) & ~(1u << 15));
    EXPECT_EQ(layers.FilterOf(16).category, 0u);
}

struct LayerScene : PhysicsScene {
    int ball = 1;
    int block = 2;
    int pickup = 3;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;

    LayerScene() {
        physics.NameLayer(ball, "Ball");
        physics.NameLayer(block, "Block");
        physics.NameLayer(pickup, "Pickup");
    }

    /// Two balls flying at each other along the x axis.
    void TwoBalls() {
        Build([&](Scene& s) {
            left = &AddBall(s, "left", {-1.0f, 0.0f}, {5.0f, 0.0f}, ball);
            right = &AddBall(s, "right", {1.0f, 0.0f}, {-5.0f, 0.0f}, ball);
        });
    }
};

TEST(PhysicsLayers, BallsNeverHitEachOther) {
    LayerScene w;
    w.physics.SetLayersCollide(w.ball, w.ball, false);
    w.TwoBalls();
    w.h.StepGameSeconds(0.5);

    EXPECT_EQ(RecordOf(*w.left).contacts, 0);
    EXPECT_GT(w.left->Position().x, 1.0f);
    EXPECT_LT(w.right->Position().x, -1.0f);
    EXPECT_FLOAT_EQ(w.left->GetComponent<PhysicsBody>()->Velocity().x, 5.0f);
}

TEST(PhysicsLayers, ChangingTheMatrixAppliesToCollidersAlreadyInTheWorld) {
    LayerScene w;
    w.TwoBalls();
    w.h.Step();
    w.physics.SetLayersCollide(w.ball, w.ball, false);
    EXPECT_FALSE(w.physics.LayersCollide(w.ball, w.ball));
    w.h.StepGameSeconds(0.5);
    EXPECT_EQ(RecordOf(*w.left).contacts, 0);

    w.physics.SetLayersCollide(w.ball, w.ball, true);
    w.h.StepGameSeconds(1.0);  // still flying apart: nothing to hit
    w.left->SetPosition({-1.0f, 0.0f});
    w.right->SetPosition({1.0f, 0.0f});
    w.left->GetComponent<PhysicsBody>()->SetVelocity({5.0f, 0.0f});
    w.right->GetComponent<PhysicsBody>()->SetVelocity({-5.0f, 0.0f});
    w.h.StepGameSeconds(0.5);
    EXPECT_EQ(RecordOf(*w.left).contacts, 1);
    EXPECT_LT(w.left->Position().x, -0.5f);  // bounced back
}

TEST(PhysicsLayers, BallsPassThroughPickupsAndBounceOffBlocks) {
    LayerScene w;
    SceneObject* ball = nullptr;
    SceneObject* pickup = nullptr;
    SceneObject* block = nullptr;
    w.physics.SetLayersCollide(w.ball, w.ball, false);
    w.Build([&](Scene& s) {
        ball = &AddBall(s, "ball", {0.0f, 0.0f}, {0.0f, 10.0f}, w.ball);
        pickup = &s.CreateObject("pickup");
        pickup->SetPosition({0.0f, 1.0f});
        auto& trigger = pickup->AddComponent<CircleCollider>(0.3f);
        trigger.SetTrigger(true);
        trigger.SetLayer(w.pickup);
        pickup->AddComponent<PhysicsRecorder>();
        block = &s.CreateObject("block");
        block->SetPosition({0.0f, 3.0f});
        block->AddComponent<BoxCollider>(Vec2{2.0f, 0.5f}).SetLayer(w.block);
        block->AddComponent<PhysicsRecorder>();
    });
    // The ball meets the block at 0.24 s and would be back in the pickup at 0.34 s: 0.3 s sees it
    // through the pickup once and off the block once, on its way down.
    w.h.StepGameSeconds(0.3);

    EXPECT_EQ(RecordOf(*pickup).entries, 1);
    EXPECT_EQ(RecordOf(*block).contacts, 1);
    EXPECT_EQ(RecordOf(*ball).entries, 1);
    EXPECT_EQ(RecordOf(*ball).contacts, 1);
    EXPECT_NEAR(ball->GetComponent<PhysicsBody>()->Velocity().y, -10.0f, 1e-3f);
}

TEST(PhysicsLayers, OutOfRangeLayersAreRefusedWithALogLine) {
    LayerScene w;
    w.physics.NameLayer(16, "Nope");
    w.physics.SetLayersCollide(0, 17, false);
    EXPECT_EQ(w.physics.LayerNamed("Nope"), -1);
    EXPECT_EQ(w.h.LogLines().Count("Physics layer 16 cannot be named 'Nope'"), 1);
    EXPECT_EQ(w.h.LogLines().Count("Physics layers 0 and 17 do not exist"), 1);
    CircleCollider circle;
    circle.SetLayer(16);
    EXPECT_EQ(circle.Layer(), 0);
    EXPECT_EQ(w.h.LogLines().Count("Physics layer 16 does not exist"), 1);
}

}  // namespace
}  // namespace physics_test
