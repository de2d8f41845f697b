#include "platform/skeleton/SkeletonRenderer.h"

#include <utility>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

void ShowAttachment(SpriteRenderer& sprite, const AttachmentData* attachment) {
    if (!attachment) {
        if (!sprite.picture.empty()) sprite.picture.clear();
        return;
    }
    if (sprite.picture != attachment->picture) sprite.picture = attachment->picture;
    sprite.color = attachment->color;
    sprite.drawMode = attachment->size ? SpriteDrawMode::Stretched : SpriteDrawMode::Simple;
    if (attachment->size) sprite.size = *attachment->size;
}

}  // namespace

SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& other)
    : ComponentOf(other),
      pose_(other.pose_ ? std::make_unique<SkeletonPose>(other.pose_->SharedData()) : nullptr),
      sortingOrder_(other.sortingOrder_),
      slotObjects_(other.slotObjects_),
      sprites_(other.sprites_) {}

SkeletonRenderer& SkeletonRenderer::AddTo(SceneObject& owner, std::shared_ptr<const SkeletonData> data,
                                          int sortingOrder) {
    auto& renderer = owner.AddComponent<SkeletonRenderer>();
    renderer.pose_ = std::make_unique<SkeletonPose>(std::move(data));
    renderer.sortingOrder_ = sortingOrder;
    // Sprites of one order draw in the order they were made, and a copy makes its objects in the
    // order of the hierarchy: slot objects made in slot order draw in slot order in every copy.
    for (const SlotData& slot : renderer.Data().slots) {
        SceneObject& object = owner.GetScene().CreateObject(slot.name, &owner);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sortingOrder = sortingOrder;
        renderer.slotObjects_.push_back(&object);
        renderer.sprites_.push_back(&sprite);
    }
    renderer.ShowPose();
    return renderer;
}

void SkeletonRenderer::SetAmbient(bool ambient) {
    for (SpriteRenderer* sprite : sprites_) sprite->ambient = ambient;
}

SceneObject* SkeletonRenderer::SlotObject(std::string_view name) const {
    const int index = pose_ ? Data().FindSlot(name) : -1;
    return index < 0 ? nullptr : slotObjects_[static_cast<size_t>(index)];
}

void SkeletonRenderer::ShowPose() {
    if (!pose_) return;
    pose_->UpdateWorldTransforms();
    const SkeletonData& data = Data();
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& slot = data.slots[i];
        const int index = pose_->Attachment(static_cast<int>(i));
        const AttachmentData* attachment =
            index < 0 ? nullptr : &slot.attachments[static_cast<size_t>(index)];
        const BoneTransform& bone = pose_->World(slot.bone);
        // The slot's object is a child of the figure, so the bone's place in the skeleton's space is
        // its place relative to the figure.
        const BoneTransform placed = attachment ? bone.Then(attachment->offset) : bone;
        SceneObject& object = *slotObjects_[i];
        object.SetLocalPosition(placed.position);
        object.SetRotation(placed.rotation);
        object.SetScale(placed.scale);
        ShowAttachment(*sprites_[i], attachment);
    }
}

void SkeletonRenderer::Created() {
    ShowPose();
}

void SkeletonRenderer::RemapReferences(const CloneMap& map) {
    for (SceneObject*& object : slotObjects_) object = map(object);
    for (SpriteRenderer*& sprite : sprites_) sprite = map(sprite);
}

}  // namespace platform
