#pragma once
// One figure's pose of a skeleton: the local transform of every bone and the attachment that every
// slot shows, and from them each bone's transform in the skeleton's own space.

#include <memory>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace platform {

class SkeletonPose {
public:
    /// `data` must not be null.
    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

    /// Every bone and slot back to the authored setup pose.
    void SetToSetupPose();

    /// Bone `index`'s transform relative to its parent.
    BoneTransform& Bone(int index) { return local_[static_cast<size_t>(index)]; }
    const BoneTransform& Bone(int index) const { return local_[static_cast<size_t>(index)]; }
    /// The attachment index that slot `slot` shows, -1 for none.
    int Attachment(int slot) const { return attachments_[static_cast<size_t>(slot)]; }
    /// Shows attachment `attachment` (an index into the slot's attachments, -1 for none) in `slot`.
    void SetAttachment(int slot, int attachment) { attachments_[static_cast<size_t>(slot)] = attachment; }

    /// Works out every bone's transform in the skeleton's space from the local ones.
    void UpdateWorldTransforms();
    /// Bone `index` in the skeleton's space, as of the last UpdateWorldTransforms.
    const BoneTransform& World(int index) const { return world_[static_cast<size_t>(index)]; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<BoneTransform> local_;
    std::vector<BoneTransform> world_;
    std::vector<int> attachments_;
};

}  // namespace platform
