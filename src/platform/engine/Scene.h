#pragma once
// A scene: the scene objects that are in play together, with the object templates that they copy.
// Built in code by a registered builder; the engine loads, runs and unloads it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"

namespace platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }
    /// False while the builder runs: then no component step runs until the scene starts.
    bool IsRunning() const { return running_; }

    /// A new, active scene object; under `parent` when one is given (at the end of its children).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A new object template: kept with the scene, never in play, copied by Instantiate. Objects
    /// created under a template are part of it.
    SceneObject& CreateTemplate(std::string name);
    /// A copy of `original` (template or scene object) made from its current state, at `position`
    /// with no rotation, under `parent` if given (keeping that world position). An active copy is
    /// created and enabled at once.
    SceneObject& Instantiate(const SceneObject& original, Vec2 position, SceneObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame; every handle to them then
    /// reads as absent.
    void Destroy(SceneObject& object);

    /// The top-level template with this name, or nullptr.
    SceneObject* FindTemplate(std::string_view name) const;
    /// The first live object with this name (active or not), or nullptr. Templates are not searched.
    SceneObject* Find(std::string_view name) const;
    /// The first component of type T, in creation order, on an object active in the scene.
    template <class T>
    T* FindComponent() const {
        for (Component* c : OfType<T>()) {
            if (c->destroyed_ || !c->owner_->IsActiveInScene()) continue;
            return dynamic_cast<T*>(c);
        }
        return nullptr;
    }
    /// Every component of type T on objects active in the scene, in creation order.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (Component* c : OfType<T>()) {
            if (c->destroyed_ || !c->owner_->IsActiveInScene()) continue;
            found.push_back(dynamic_cast<T*>(c));
        }
        return found;
    }
    /// Calls `visit(T&)` for every component of type T on objects active in the scene, in creation
    /// order, as FindComponents lists them but without making a list.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (Component* c : OfType<T>()) {
            if (c->destroyed_ || !c->owner_->IsActiveInScene()) continue;
            visit(*dynamic_cast<T*>(c));
        }
    }
    /// Every component of the scene in creation order (templates excluded).
    const std::vector<Component*>& Components() const { return components_; }
    /// How many components the frame steps visit: those not yet found to have no Frame step.
    size_t FrameWalkLength() const { return frameWalk_.size(); }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Component;

    /// The components of type T, active or not, in creation order: found again only after
    /// components came or went, so that a look-up done every frame (the canvases to draw) does not
    /// visit the thousands of components of a late game's balls each time.
    template <class T>
    const std::vector<Component*>& OfType() const {
        TypedComponents& typed = typed_[std::type_index(typeid(T))];
        if (typed.version != componentsVersion_) {
            typed.list.clear();
            for (Component* c : components_) {
                if (dynamic_cast<T*>(c)) typed.list.push_back(c);
            }
            typed.version = componentsVersion_;
        }
        return typed.list;
    }
    struct TypedComponents {
        std::uint64_t version = 0;
        std::vector<Component*> list;
    };

    void RegisterComponent(Component& component, bool runSteps);
    /// Brings the components under `root` in line with their object's activity: creates, enables
    /// or disables them (and stops the routines of objects no longer active).
    void RefreshSubtree(SceneObject& root);
    void RefreshComponent(Component& component);
    void CreateComponentsIn(SceneObject& root);

    /// Called by the engine once the builder has run: every active object is created, then enabled.
    void Start();
    void RunPendingStarts();
    /// Every live, started component (by index, so that additions during the walk are safe).
    template <class F>
    void ForEachStarted(F&& step) {
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->live_ && c->started_ && !c->destroyed_) step(*c);
        }
    }
    /// The physics steps and the frame steps of every live, started component that has one.
    void RunPhysicsSteps();
    void RunFrameSteps();
    /// Runs `step` on the live, started components of `walk`, then takes out of it those that
    /// turned out to have no such step (their flag `has` went false).
    void RunSteps(std::vector<Component*>& walk, bool Component::*has, void (*step)(Component&));
    void SweepDestroyed();
    /// Stops the scene and destroys every object for which `survives` is false, objects made by
    /// Destroyed steps meanwhile included.
    void Close(const std::function<bool(const SceneObject&)>& survives);
    /// Disables and destroys every object that does not survive scene loads; returns the survivors.
    std::vector<std::unique_ptr<SceneObject>> Unload();
    /// Disables and destroys everything, survivors too (the app quits).
    void UnloadAll();
    void Adopt(std::vector<std::unique_ptr<SceneObject>> survivors);

    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map);
    void DestroyNow(std::vector<SceneObject*> doomed);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    /// `root` and everything under it, in a list whose room is kept for the next call at the same
    /// depth (a step run from the walk may switch other objects); hand it back with GiveSubtree.
    std::vector<SceneObject*> TakeSubtree(SceneObject& root);
    void GiveSubtree(std::vector<SceneObject*> list);

    Engine* engine_;
    std::string name_;
    bool running_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::vector<Component*> components_;
    // Changes whenever components_ does (never 0, the version of a list not made yet).
    std::uint64_t componentsVersion_ = 1;
    mutable std::unordered_map<std::type_index, TypedComponents> typed_;
    // The components that may have a physics step, and a frame step: in creation order, as
    // components_, less those found to have none.
    std::vector<Component*> physicsWalk_;
    std::vector<Component*> frameWalk_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    // The rooms of TakeSubtree, one for each depth of walks under way.
    std::vector<std::vector<SceneObject*>> subtreeRooms_;
    std::size_t subtreeDepth_ = 0;
};

}  // namespace platform
