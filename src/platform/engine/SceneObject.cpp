/*
 * Places scene objects in a tree of transforms and tells the scene when that tree or an object's
 * activity changes. Points climb through the parents to reach world space and come back down to
 * reach local space. A change of parent or of active flag ends in the scene's RefreshSubtree,
 * while components of non-template objects are registered with the scene as they are attached.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name, bool isTemplate)
    : scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate) {}

SceneObject::~SceneObject() = default;

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    // Scale applies first, then rotation, then translation: with scale (2, 2), rotation 90 and
    // position (3, 0), local (1, 0) becomes (2, 0), then (0, 2), then (3, 2).
    Vec2 inParent = localPosition_ + local.Scaled(scale_).Rotated(rotation_);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    Vec2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec2 unrotated = (inParent - localPosition_).Rotated(-rotation_);
    // A zero scale has no inverse, so that axis gives 0 instead of infinity or NaN.
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDivide(unrotated.x, scale_.x), safeDivide(unrotated.y, scale_.y)};
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    // The world values must be read before the relink, since they are worked out through parent_.
    Vec2 worldPosition = Position();
    float worldRotation = WorldRotation();
    Vec2 worldScale = WorldScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        Vec2 parentScale = parent_ ? parent_->WorldScale() : Vec2{1.0f, 1.0f};
        // A world rotation of 90 under a parent at 30 leaves 60 here.
        rotation_ = worldRotation - (parent_ ? parent_->WorldRotation() : 0.0f);
        scale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                  parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
    }
    // Activity depends on the whole chain of parents, so the move alone can switch components on
    // or off.
    scene_->RefreshSubtree(*this);
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) return child;
        if (SceneObject* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

bool SceneObject::IsActiveInScene() const {
    if (isTemplate_) return false;
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->RefreshSubtree(*this);
}

void SceneObject::SurviveSceneLoads() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    // Only the topmost parent is flagged, so SurvivesSceneLoads can still read false on the child
    // that asked.
    root->surviveLoads_ = true;
}

void SceneObject::Attach(std::unique_ptr<Component> component, bool runSteps) {
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (raw->hasContactBegan_) contactHandlers_.push_back(raw);
    if (raw->hasTriggerEntered_) triggerHandlers_.push_back(raw);
    if (!isTemplate_) scene_->RegisterComponent(*raw, runSteps);
}

void SceneObject::PruneHandlers() {
    std::erase_if(contactHandlers_, [](const Component* c) { return !c->hasContactBegan_; });
    std::erase_if(triggerHandlers_, [](const Component* c) { return !c->hasTriggerEntered_; });
}

void SceneObject::RemoveChild(SceneObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace platform
