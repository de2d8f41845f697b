/*
 * Holds a scene's objects and takes their components through their steps. New objects, copies and
 * components reach RefreshSubtree, which creates and enables what should run; the engine's frame
 * then calls RunPendingStarts, the physics and frame walks, and SweepDestroyed. The component
 * lists hold plain pointers into objects owned by objects_, so DestroyNow clears those pointers
 * before it frees an object. Steps may add objects or components during a walk, so the loops that
 * run them go by index or over a separate list.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Engine.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    // A child of a template is itself a template, whatever the caller intended, and is kept apart
    // from the objects that run.
    bool isTemplate = parent && parent->IsTemplate();
    auto object = std::make_unique<SceneObject>(*this, std::move(name), isTemplate);
    SceneObject& ref = *object;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    return ref;
}

SceneObject& Scene::CreateTemplate(std::string name) {
    templates_.push_back(std::make_unique<SceneObject>(*this, std::move(name), true));
    return *templates_.back();
}

// Copies an object, its components and then its children, noting each pair in the map. References
// still point at the original tree until Instantiate remaps them.
SceneObject& Scene::CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map) {
    auto object = std::make_unique<SceneObject>(*this, original.name_, false);
    SceneObject& copy = *object;
    objects_.push_back(std::move(object));
    map.Add(&original, &copy);
    copy.localPosition_ = original.localPosition_;
    copy.rotation_ = original.rotation_;
    copy.scale_ = original.scale_;
    copy.activeSelf_ = original.activeSelf_;
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    for (const auto& component : original.components_) {
        if (component->destroyed_) continue;
        std::unique_ptr<Component> clone = component->Clone();
        // A component that cannot be copied is left out and has no map entry, so references to it
        // keep pointing at the original.
        if (!clone) continue;
        map.Add(component.get(), clone.get());
        copy.Attach(std::move(clone), false);
    }
    for (SceneObject* child : original.children_) CopyTree(*child, &copy, map);
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, Vec2 position, SceneObject* parent) {
    CloneMap map;
    SceneObject& copy = CopyTree(original, nullptr, map);
    // Remapping waits for the whole tree, because a component may refer to an object copied after
    // its own.
    std::vector<SceneObject*> all;
    CollectSubtree(copy, all);
    for (SceneObject* object : all) {
        for (const auto& component : object->components_) component->RemapReferences(map);
    }
    copy.SetPosition(position);
    copy.rotation_ = 0.0f;
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
        copy.SetPosition(position);
        // Cancels the parent's turn: under a parent at 30 the copy gets -30 and stands unrotated
        // in the world.
        copy.rotation_ = -parent->WorldRotation();
    }
    // Steps run last, so that Created and Enabled see the final position, parent and references.
    RefreshSubtree(copy);
    return copy;
}

// Marks the whole subtree but queues only its root, since SweepDestroyed collects the subtree
// again. Nothing is freed here, so a step may destroy its own object and still finish.
void Scene::Destroy(SceneObject& object) {
    if (object.isTemplate_ || object.pendingDestroy_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
}

SceneObject* Scene::FindTemplate(std::string_view name) const {
    for (const auto& t : templates_) {
        // Children of templates are in the same list; only a root can match.
        if (!t->parent_ && t->name_ == name) return t.get();
    }
    return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        // An object waiting to be destroyed is still found; one whose life DestroyNow has just
        // ended is not.
        if (object->IsAlive() && object->name_ == name) return object.get();
    }
    return nullptr;
}

void Scene::RegisterComponent(Component& component, bool runSteps) {
    components_.push_back(&component);
    ++componentsVersion_;
    // Both flags start true, in a clone too, so each new component is walked until its first base
    // step clears the flag.
    if (component.hasPhysicsStep_) physicsWalk_.push_back(&component);
    if (component.hasFrame_) frameWalk_.push_back(&component);
    if (running_ && runSteps) RefreshSubtree(component.Owner());
}

void Scene::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (SceneObject* child : root.children_) CollectSubtree(*child, out);
}

// Lends a reusable list for each nesting depth, because a step run during one walk may start
// another: a Created step that instantiates gets the list of the next depth. Every take needs its
// GiveSubtree, in reverse order.
std::vector<SceneObject*> Scene::TakeSubtree(SceneObject& root) {
    if (subtreeRooms_.size() <= subtreeDepth_) subtreeRooms_.resize(subtreeDepth_ + 1);
    std::vector<SceneObject*> list = std::move(subtreeRooms_[subtreeDepth_]);
    ++subtreeDepth_;
    list.clear();
    CollectSubtree(root, list);
    return list;
}

void Scene::GiveSubtree(std::vector<SceneObject*> list) {
    --subtreeDepth_;
    subtreeRooms_[subtreeDepth_] = std::move(list);
}

void Scene::CreateComponentsIn(SceneObject& root) {
    std::vector<SceneObject*> subtree = TakeSubtree(root);
    for (SceneObject* object : subtree) {
        if (!object->IsActiveInScene()) continue;
        // By index: a Created step may add components to its own object.
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            if (c.created_ || c.destroyed_) continue;
            // Set before the step, so that a refresh started from inside Created does not create
            // the component again.
            c.created_ = true;
            c.Created();
        }
    }
    GiveSubtree(std::move(subtree));
}

// Compares whether the component should run with whether it does, and calls a step only when they
// differ, so repeated calls are harmless. live_ changes before the step, so a step that switches
// its own component is judged against the new state.
void Scene::RefreshComponent(Component& c) {
    if (c.destroyed_) return;
    const bool objectActive = c.owner_->IsActiveInScene() && !c.owner_->pendingDestroy_;
    const bool shouldRun = running_ && c.created_ && c.enabled_ && objectActive;
    if (shouldRun && !c.live_) {
        c.live_ = true;
        if (!c.started_) pendingStart_.push_back(&c);
        c.Enabled();
    } else if (!shouldRun && c.live_) {
        c.live_ = false;
        c.Disabled();
    }
    // Switching off the component alone leaves its routines in place; an inactive or doomed object
    // ends them.
    if (!objectActive) engine_->Routines().StopAll(&c);
}

void Scene::RefreshSubtree(SceneObject& root) {
    if (!running_ || root.isTemplate_) return;
    // Only components of active objects are created, and under an inactive root there are none
    // (a ball put at rest skips the walk).
    if (root.IsActiveInScene()) CreateComponentsIn(root);
    // Collected afresh, because Created steps may have added children.
    std::vector<SceneObject*> subtree = TakeSubtree(root);
    for (SceneObject* object : subtree) {
        for (size_t i = 0; i < object->components_.size(); ++i) RefreshComponent(*object->components_[i]);
    }
    GiveSubtree(std::move(subtree));
}

void Scene::Start() {
    // Set first, so that components added by a Created step are themselves created and enabled.
    running_ = true;
    // Every component is created before any is enabled, so that set-up done when created (such as
    // a pool's first copies) is in place for every enable step.
    std::vector<SceneObject*> roots;
    // The roots are copied out because Created steps may add to objects_.
    for (const auto& object : objects_) {
        if (!object->parent_) roots.push_back(object.get());
    }
    for (SceneObject* root : roots) CreateComponentsIn(*root);
    // Survivors of the last scene that are already live get no second Enabled.
    for (size_t i = 0; i < components_.size(); ++i) RefreshComponent(*components_[i]);
}

void Scene::RunPendingStarts() {
    // A Started step may enable more components; they start in the same frame, in a further batch.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component switched off since it was queued is dropped, and RefreshComponent queues
            // it again when it is next enabled. One switched off and on again is queued twice but
            // starts once.
            if (c->started_ || c->destroyed_ || !c->live_) continue;
            c->started_ = true;
            ComponentSteps::Started(*c);
        }
    }
}

void Scene::RunSteps(std::vector<Component*>& walk, bool Component::*has, void (*step)(Component&)) {
    // By index: components added during the walk are at its end and wait for the next one.
    const size_t count = walk.size();
    bool lacking = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = walk[i];
        if (!c->live_ || !c->started_ || c->destroyed_) continue;
        step(*c);
        // Read after the step, because it is the base step that clears the flag. Removal waits for
        // the end of the loop, so that no index shifts.
        lacking = lacking || !(c->*has);
    }
    if (lacking) std::erase_if(walk, [&](const Component* c) { return !(c->*has); });
}

void Scene::RunPhysicsSteps() {
    RunSteps(physicsWalk_, &Component::hasPhysicsStep_, &ComponentSteps::PhysicsStep);
}

void Scene::RunFrameSteps() {
    RunSteps(frameWalk_, &Component::hasFrame_, &ComponentSteps::Frame);
}

// Every Disabled step runs before the first Destroyed step, so it can still reach the other doomed
// objects through their handles.
void Scene::DestroyNow(std::vector<SceneObject*> doomed) {
    std::unordered_set<const Component*> gone;
    for (SceneObject* object : doomed) {
        object->pendingDestroy_ = true;
        for (auto& c : object->components_) {
            if (c->live_) {
                c->live_ = false;
                c->Disabled();
            }
        }
    }
    for (SceneObject* object : doomed) {
        for (auto& c : object->components_) {
            // A child destroyed before its parent is listed twice, once by itself and once in the
            // parent's subtree; this keeps its Destroyed step to one run.
            if (c->destroyed_) continue;
            if (c->created_) c->Destroyed();
            c->destroyed_ = true;
            engine_->Routines().StopAll(c.get());
            engine_->Calls().CancelAll(c.get());
            c->EndLife();
            gone.insert(c.get());
        }
        object->EndLife();
    }
    std::unordered_set<const SceneObject*> doomedSet(doomed.begin(), doomed.end());
    for (SceneObject* object : doomed) {
        // Only the top of a doomed subtree has to leave a parent's list; further down, the parent
        // goes too.
        if (object->parent_ && !doomedSet.count(object->parent_)) object->parent_->RemoveChild(object);
    }
    const auto isGone = [&](const Component* c) { return gone.count(c) > 0; };
    std::erase_if(components_, isGone);
    ++componentsVersion_;
    std::erase_if(physicsWalk_, isGone);
    std::erase_if(frameWalk_, isGone);
    std::erase_if(pendingStart_, isGone);
    // Frees the objects, and their components with them, now that no list points there.
    std::erase_if(objects_, [&](const auto& o) { return doomedSet.count(o.get()) > 0; });
}

void Scene::SweepDestroyed() {
    // A Destroyed step may destroy more objects; they leave in the same sweep.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> roots;
        roots.swap(destroyQueue_);
        std::vector<SceneObject*> doomed;
        for (SceneObject* root : roots) CollectSubtree(*root, doomed);
        DestroyNow(std::move(doomed));
    }
}

void Scene::Close(const std::function<bool(const SceneObject&)>& survives) {
    // A closing scene runs no step of an object made during its teardown (a manager that a Destroyed
    // step reaches for the first time): such an object is destroyed with the rest and, never created,
    // can make no more. So the second pass is the last one, and nothing slips into the next scene.
    running_ = false;
    for (;;) {
        std::vector<SceneObject*> doomed;
        for (const auto& object : objects_) {
            // Gathered first, because DestroyNow erases from objects_.
            if (!survives(*object)) doomed.push_back(object.get());
        }
        if (doomed.empty()) break;
        DestroyNow(std::move(doomed));
    }
    destroyQueue_.clear();
}

std::vector<std::unique_ptr<SceneObject>> Scene::Unload() {
    Close([](const SceneObject& object) {
        const SceneObject* root = &object;
        while (root->parent_) root = root->parent_;
        // The root decides for its whole tree, so a surviving object never loses its parent or
        // children to the unload.
        return root->surviveLoads_;
    });
    std::vector<std::unique_ptr<SceneObject>> survivors;
    survivors.swap(objects_);
    // The survivors now belong to the caller; Adopt enters their components in the next scene's
    // lists.
    components_.clear();
    ++componentsVersion_;
    physicsWalk_.clear();
    frameWalk_.clear();
    pendingStart_.clear();
    return survivors;
}

void Scene::UnloadAll() {
    Close([](const SceneObject&) { return false; });
}

void Scene::Adopt(std::vector<std::unique_ptr<SceneObject>> survivors) {
    for (auto& object : survivors) {
        // Must change before the old scene is freed, or the object would point at a scene that is
        // gone.
        object->scene_ = this;
        for (auto& c : object->components_) {
            if (c->destroyed_) continue;
            components_.push_back(c.get());
            ++componentsVersion_;
            // The flags travel with the component, so one already found to have no such step stays
            // out of the walk.
            if (c->hasPhysicsStep_) physicsWalk_.push_back(c.get());
            if (c->hasFrame_) frameWalk_.push_back(c.get());
        }
        objects_.push_back(std::move(object));
    }
}

}  // namespace platform
