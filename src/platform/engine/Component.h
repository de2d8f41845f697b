#pragma once
// A behaviour attached to a scene object. The engine runs its steps:
//
//   Created        once, the first time its object is active in a running scene
//   Enabled        each time it becomes active and enabled
//   Started        once, at the start of the first frame in which it is active and enabled
//   PhysicsStep    every fixed physics step while active and enabled
//   Frame          every frame while active and enabled (after Started)
//   ContactBegan / TriggerEntered   after the physics step that saw the contact
//   Disabled       each time it stops being active and enabled
//   Destroyed      once, when its object is destroyed (at the end of the frame) or its scene unloads
//   FocusChanged / Quitting         when the app loses or gains focus, and when it quits
//
// Its timed routines stop when its object is deactivated or destroyed. A component made while its
// scene unloads (by another's Destroyed step) runs no step at all and goes with the scene.
//
// Most components (a ball's sprite, body and collider) have neither a PhysicsStep nor a Frame, nor
// a contact handler. The base steps are private and, the first time one runs for a component, mark
// that component as having no such step; the scene then leaves it out of that step's walk for good,
// and contacts pass it by, so a field of a thousand balls costs the frame nothing for them. Being
// private, the base steps cannot be called by an override, which would otherwise drop its own step.

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineRunner.h"

namespace platform {

class Engine;
class GameClock;
class Scene;
class SceneObject;
class Collider;
struct Contact;

class Component : public Object {
public:
    Component() = default;
    /// A copy takes the authored state of the original, none of its run-time state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& Owner() const { return *owner_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    GameClock& Clock() const;

    /// The component's own switch; it runs only while it is enabled and its object is active.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Whether its steps run now (enabled, its object active in a running scene).
    bool IsLive() const { return live_; }
    bool HasStarted() const { return started_; }

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopAllRoutines();
    /// Runs `call` after `delaySeconds` of game time (cancelled if the component is destroyed).
    void ScheduleCall(float delaySeconds, std::function<void()> call);

    /// A copy of this component for a copy of its object; nullptr for components that cannot be
    /// copied (managers, which are never part of a template).
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// After a copy: points references into the copied hierarchy at the copy's objects.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Started() {}
    virtual void Disabled() {}
    virtual void Destroyed() {}
    virtual void FocusChanged(bool /*hasFocus*/) {}
    virtual void Quitting() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class ComponentSteps;

    // Overridden by the components that step or handle contacts (see the top of this file).
    virtual void PhysicsStep() { hasPhysicsStep_ = false; }
    virtual void Frame() { hasFrame_ = false; }
    virtual void ContactBegan(const Contact&) { hasContactBegan_ = false; }
    virtual void TriggerEntered(Collider&) { hasTriggerEntered_ = false; }

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool hasPhysicsStep_ = true;
    bool hasFrame_ = true;
    bool hasContactBegan_ = true;
    bool hasTriggerEntered_ = true;
};

/// Base for concrete components: gives them Clone() from their copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            return nullptr;
        }
    }
};

/// The engine's access to the protected steps of components (physics dispatch lives in another
/// library and calls in through here).
class ComponentSteps {
public:
    static void ContactBegan(Component& c, const Contact& contact) { c.ContactBegan(contact); }
    static void TriggerEntered(Component& c, Collider& other) { c.TriggerEntered(other); }
    /// False once a contact reached a component whose class does not handle it.
    static bool MayHandleContacts(const Component& c) { return c.hasContactBegan_; }
    static bool MayHandleTriggers(const Component& c) { return c.hasTriggerEntered_; }
    static void PhysicsStep(Component& c) { c.PhysicsStep(); }
    static void Frame(Component& c) { c.Frame(); }
    static void Started(Component& c);
    static void FocusChanged(Component& c, bool hasFocus) { c.FocusChanged(hasFocus); }
    static void Quitting(Component& c) { c.Quitting(); }
};

}  // namespace platform
