#pragma once
// A scene object: a name, a transform (position, rotation about the screen's normal, scale) relative
// to its parent, an ordered list of children, an active flag and the components it carries.
// The scene owns every scene object; an object owns its components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace platform {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name, bool isTemplate);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    /// True for an object template (or a part of one): never in play, only copied.
    bool IsTemplate() const { return isTemplate_; }

    // --- Transform. Positions in world units; rotation in degrees, anticlockwise. ---
    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position) { localPosition_ = position; }
    // The world transform of an object at the root is its own: read in place, as the physics
    // does for every ball at every step.
    /// Position in the world (through every parent).
    Vec2 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
    void SetPosition(Vec2 worldPosition) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    float WorldRotation() const { return parent_ ? parent_->WorldRotation() + rotation_ : rotation_; }
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 scale) { scale_ = scale; }
    Vec2 WorldScale() const { return parent_ ? parent_->WorldScale().Scaled(scale_) : scale_; }
    /// A point given in this object's space, in world space.
    Vec2 TransformPoint(Vec2 local) const;
    /// A world point in this object's space.
    Vec2 InverseTransformPoint(Vec2 world) const;

    // --- Hierarchy. Child order is meaningful ("child 0"). ---
    SceneObject* Parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: the scene root), at the end of its children.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    const std::vector<SceneObject*>& Children() const { return children_; }
    /// The first descendant with this name (depth first), or nullptr.
    SceneObject* FindChild(std::string_view name) const;

    // --- Activity. ---
    bool ActiveSelf() const { return activeSelf_; }
    /// Active in the scene: this object and all its parents are active, and it is not a template.
    bool IsActiveInScene() const;
    /// Activates or deactivates the object; its components and those of its children are enabled
    /// or disabled at once, and their timed routines stop when it is deactivated.
    void SetActive(bool active);

    /// Keeps this object (with its children) alive across scene loads.
    void SurviveSceneLoads();
    bool SurvivesSceneLoads() const { return surviveLoads_; }
    bool IsBeingDestroyed() const { return pendingDestroy_; }

    // --- Components. ---
    /// Adds a component; in a running scene an active object's new component is created and
    /// enabled at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), true);
        return ref;
    }
    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            // A final class has no subclasses: its components are those of exactly its type, found
            // by the type's identity without dynamic_cast's walk over every component's bases (a
            // string compare at each). The walk below still finds one whose identity is a second
            // copy (as a shared library could bring).
            for (const auto& c : components_) {
                const Component& component = *c;
                if (!component.destroyed_ && &typeid(component) == &typeid(T))
                    return static_cast<T*>(c.get());
            }
        }
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    /// The first component of type T on this object or a descendant (depth first).
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (SceneObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// The components that may handle a contact, and a trigger entry (see Component): in the order
    /// of Components(), less those found to handle none. The physics delivers through them, so
    /// that a ball's sprite, body and collider are not even looked at.
    const std::vector<Component*>& ContactHandlers() const { return contactHandlers_; }
    const std::vector<Component*>& TriggerHandlers() const { return triggerHandlers_; }
    /// Takes out of both lists the components found to handle none of their kind.
    void PruneHandlers();

private:
    friend class Scene;

    /// Adds a component; `runSteps` false while a scene is being built or an object copied.
    void Attach(std::unique_ptr<Component> component, bool runSteps);
    void RemoveChild(SceneObject* child);

    Scene* scene_;
    std::string name_;
    bool isTemplate_;
    Vec2 localPosition_;
    float rotation_ = 0.0f;
    Vec2 scale_{1.0f, 1.0f};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    bool activeSelf_ = true;
    bool surviveLoads_ = false;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> contactHandlers_;
    std::vector<Component*> triggerHandlers_;
};

}  // namespace platform
