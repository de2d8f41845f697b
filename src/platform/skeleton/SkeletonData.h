#pragma once
// A skeleton as authored: bones in a hierarchy, slots in draw order holding pictures of the picture
// library, and named animations. Read-only once built; every figure made from it shares one copy.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/skeleton/Animation.h"

namespace platform {

/// A bone's transform relative to its parent, as a scene object's is: scale, then rotation
/// (degrees, anticlockwise), then position.
struct BoneTransform {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};

    /// A point given in this transform's space, in its parent's space.
    Vec2 Apply(Vec2 local) const { return position + local.Scaled(scale).Rotated(rotation); }
    /// `child` (given relative to this transform) relative to this transform's parent.
    BoneTransform Then(const BoneTransform& child) const {
        return {Apply(child.position), rotation + child.rotation, scale.Scaled(child.scale)};
    }
};

struct BoneData {
    std::string name;
    /// Index of the parent bone, always lower than this bone's own index; -1 for a root.
    int parent = -1;
    /// The setup pose.
    BoneTransform setup;
};

/// A picture placed on a bone.
struct AttachmentData {
    std::string name;
    /// The picture's name in the engine's PictureLibrary.
    std::string picture;
    /// The picture's place on its bone.
    BoneTransform offset;
    /// Tints the picture's own colour.
    Color color;
    /// Drawn at this size (world units, before scale) instead of the picture's own size.
    std::optional<Vec2> size;
};

struct SlotData {
    std::string name;
    int bone = 0;
    /// The attachments this slot can show.
    std::vector<AttachmentData> attachments;
    /// Index into `attachments` shown in the setup pose; -1 for none.
    int setupAttachment = -1;

    /// Index of the attachment named `name`, or -1.
    int FindAttachment(std::string_view name) const;
};

class SkeletonData {
public:
    std::vector<BoneData> bones;
    /// In draw order: later slots are drawn over earlier ones.
    std::vector<SlotData> slots;
    std::vector<Animation> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    /// The animation named `name` (matched exactly, case included), or nullptr.
    const Animation* FindAnimation(std::string_view name) const;
};

}  // namespace platform
