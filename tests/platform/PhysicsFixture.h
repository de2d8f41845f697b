#pragma once
// What the physics tests share: a headless scene whose engine has a physics world, a component that
// writes down the contacts and trigger entries its object receives, and the game's ball.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SegmentCollider.h"
#include "support/Harness.h"

namespace physics_test {

using platform::BodyType;
using platform::BoxCollider;
using platform::CircleCollider;
using platform::Collider;
using platform::Contact;
using platform::PhysicsBody;
using platform::PhysicsLayers;
using platform::PhysicsWorld;
using platform::Scene;
using platform::SceneObject;
using platform::SegmentCollider;
using platform::Vec2;

/// The radius of the game's ball, in world units.
constexpr float kBallRadius = 0.1f;

/// A headless harness whose engine has a physics world, and the one scene a test builds in it.
struct PhysicsScene {
    testing_support::Harness h;
    PhysicsWorld& physics = h.GetEngine().AddSubsystem(std::make_unique<PhysicsWorld>());

    /// Builds the test's scene with `build` and loads it before the first frame.
    Scene& Build(std::function<void(Scene&)> build) { return h.Load("Physics", std::move(build)); }

    /// Runs whole frames until at least `steps` more fixed physics steps have been taken; counting
    /// steps, not frames, keeps a test independent of how many steps a frame holds at its speed.
    void StepPhysics(long long steps) {
        const long long end = physics.StepCount() + steps;
        while (physics.StepCount() < end) h.Step();
    }
};

/// Writes down every contact and trigger entry its object receives, then runs an optional handler.
class PhysicsRecorder : public platform::ComponentOf<PhysicsRecorder> {
public:
    int contacts = 0;
    int entries = 0;
    /// "contact <other object>" or "trigger <other object>", in the order they arrived.
    std::vector<std::string> events;
    /// The normal of the last contact, pointing from this object towards the other.
    Vec2 lastNormal;
    /// Where this object was when it received its last trigger entry.
    Vec2 lastEntryAt;
    /// Runs after each contact or entry has been written down; it may change the scene.
    std::function<void(Collider& other)> onEvent;

protected:
    void ContactBegan(const Contact& contact) override {
        ++contacts;
        events.push_back("contact " + contact.other.Owner().Name());
        lastNormal = contact.normal;
        if (onEvent) onEvent(contact.other);
    }
    void TriggerEntered(Collider& other) override {
        ++entries;
        events.push_back("trigger " + other.Owner().Name());
        lastEntryAt = Owner().Position();
        if (onEvent) onEvent(other);
    }
};

/// The first recorder on `object`, which must have one.
inline PhysicsRecorder& RecordOf(const SceneObject& object) {
    return *object.GetComponent<PhysicsRecorder>();
}

/// Adds the game's ball named `name` at `at`, flying at `velocity`, on `layer`, with a recorder: a
/// dynamic bullet circle that bounces off everything without gaining or losing speed (restitution 1,
/// friction 0, and restitution at any speed, however slow).
inline SceneObject& AddBall(Scene& scene, const std::string& name, Vec2 at, Vec2 velocity, int layer = 0) {
    SceneObject& ball = scene.CreateObject(name);
    ball.SetPosition(at);
    auto& body = ball.AddComponent<PhysicsBody>(BodyType::Dynamic);
    body.SetVelocity(velocity);
    body.SetBullet(true);
    auto& circle = ball.AddComponent<CircleCollider>(kBallRadius);
    circle.SetRestitution(1.0f);
    circle.SetFriction(0.0f);
    circle.SetRestitutionThreshold(0.0f);
    circle.SetLayer(layer);
    ball.AddComponent<PhysicsRecorder>();
    return ball;
}

}  // namespace physics_test
