/*
 * Holds a skeleton's pose in two layers: local transforms, which callers change, and world
 * transforms derived from them. Neither changing a bone nor SetToSetupPose touches the world
 * layer, so World stays stale until UpdateWorldTransforms runs again.
 */
#include "platform/skeleton/SkeletonPose.h"

#include <utility>

namespace platform {

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      local_(data_->bones.size()),
      world_(data_->bones.size()),
      attachments_(data_->slots.size(), -1) {
    SetToSetupPose();
    UpdateWorldTransforms();
}

void SkeletonPose::SetToSetupPose() {
    for (size_t i = 0; i < local_.size(); ++i) local_[i] = data_->bones[i].setup;
    for (size_t i = 0; i < attachments_.size(); ++i) attachments_[i] = data_->slots[i].setupAttachment;
}

void SkeletonPose::UpdateWorldTransforms() {
    // Parents come before their children, so one pass in order sees every parent done.
    for (size_t i = 0; i < local_.size(); ++i) {
        const int parent = data_->bones[i].parent;
        // Builds on the parent's world transform, not its local one, so a grandchild picks up the
        // whole chain.
        world_[i] = parent < 0 ? local_[i] : world_[static_cast<size_t>(parent)].Then(local_[i]);
    }
}

}  // namespace platform
