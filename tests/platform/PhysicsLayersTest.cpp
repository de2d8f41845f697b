// Layers: up to 16, by number or by name, and the matrix of which reach which; balls never hit
// each other, pass through pickups and bounce off blocks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/Harness.h"

namespace {

using platform::BodyType;
using platform::CircleCollider;
using platform::Collider;
using platform::PhysicsBody;
using platform::PhysicsLayers;
using platform::PhysicsWorld;
using platform::Scene;
using platform::SceneObject;
using platform::Vec2;

class Counter : public platform::ComponentOf<Counter> {
public:
    int contacts = 0;
    int triggers = 0;

protected:
    void ContactBegan(const platform::Contact&) override { ++contacts; }
    void TriggerEntered(Collider&) override { ++triggers; }
};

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

struct LayerScene {
    testing_support::Harness h;
    PhysicsWorld& physics = h.GetEngine().AddSubsystem(std::make_unique<PhysicsWorld>());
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

    SceneObject& Ball(Scene& s, const std::string& name, Vec2 at, Vec2 velocity) {
        SceneObject& o = s.CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<PhysicsBody>(BodyType::Dynamic).SetVelocity(velocity);
        auto& c = o.AddComponent<CircleCollider>(0.1f);
        c.SetLayer(ball);
        c.SetRestitution(1.0f);
        c.SetFriction(0.0f);
        o.AddComponent<Counter>();
        return o;
    }

    /// Two balls flying at each other along the x axis.
    void TwoBalls() {
        h.Load("Layers", [&](Scene& s) {
            left = &Ball(s, "left", {-1.0f, 0.0f}, {5.0f, 0.0f});
            right = &Ball(s, "right", {1.0f, 0.0f}, {-5.0f, 0.0f});
        });
    }
};

TEST(PhysicsLayers, BallsNeverHitEachOther) {
    LayerScene w;
    w.physics.SetLayersCollide(w.ball, w.ball, false);
    w.TwoBalls();
    w.h.StepGameSeconds(0.5);

    EXPECT_EQ(w.left->GetComponent<Counter>()->contacts, 0);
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
    EXPECT_EQ(w.left->GetComponent<Counter>()->contacts, 0);

    w.physics.SetLayersCollide(w.ball, w.ball, true);
    w.h.StepGameSeconds(1.0);  // still flying apart: nothing to hit
    w.left->SetPosition({-1.0f, 0.0f});
    w.right->SetPosition({1.0f, 0.0f});
    w.left->GetComponent<PhysicsBody>()->SetVelocity({5.0f, 0.0f});
    w.right->GetComponent<PhysicsBody>()->SetVelocity({-5.0f, 0.0f});
    w.h.StepGameSeconds(0.5);
    EXPECT_EQ(w.left->GetComponent<Counter>()->contacts, 1);
    EXPECT_LT(w.left->Position().x, -0.5f);  // bounced back
}

TEST(PhysicsLayers, BallsPassThroughPickupsAndBounceOffBlocks) {
    LayerScene w;
    SceneObject* ball = nullptr;
    SceneObject* pickup = nullptr;
    SceneObject* block = nullptr;
    w.physics.SetLayersCollide(w.ball, w.ball, false);
    w.h.Load("Layers", [&](Scene& s) {
        ball = &w.Ball(s, "ball", {0.0f, 0.0f}, {0.0f, 10.0f});
        pickup = &s.CreateObject("pickup");
        pickup->SetPosition({0.0f, 1.0f});
        auto& trigger = pickup->AddComponent<CircleCollider>(0.3f);
        trigger.SetTrigger(true);
        trigger.SetLayer(w.pickup);
        pickup->AddComponent<Counter>();
        block = &s.CreateObject("block");
        block->SetPosition({0.0f, 3.0f});
        block->AddComponent<platform::BoxCollider>(Vec2{2.0f, 0.5f}).SetLayer(w.block);
        block->AddComponent<Counter>();
    });
    w.h.StepGameSeconds(0.4);

    EXPECT_EQ(pickup->GetComponent<Counter>()->triggers, 1);
    EXPECT_EQ(block->GetComponent<Counter>()->contacts, 1);
    EXPECT_EQ(ball->GetComponent<Counter>()->triggers, 1);
    EXPECT_EQ(ball->GetComponent<Counter>()->contacts, 1);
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
