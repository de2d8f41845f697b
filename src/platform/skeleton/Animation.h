#pragma once
// A named animation of a skeleton: keyframed rotation, translation and scale of bones, and which
// attachment each slot shows, over a duration in seconds.

#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/tween/Ease.h"

namespace platform {

class SkeletonPose;

/// How a key moves on to the next one.
struct KeyCurve {
    /// Holds the key's value until the next key instead of moving towards it.
    bool stepped = false;
    /// The progress curve between this key and the next (Ease::Linear for a straight move).
    Ease ease = Ease::Linear;
};

struct BoneKey {
    float time = 0.0f;
    /// Rotate: degrees in x; translate: world units; scale: factors.
    Vec2 value;
    KeyCurve curve;
};

enum class BoneProperty {
    /// Degrees added to the setup rotation.
    Rotate,
    /// Added to the setup position.
    Translate,
    /// Multiplies the setup scale.
    Scale,
};

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    /// At least one key, in ascending order of time.
    std::vector<BoneKey> keys;

    /// The value at `time`: the first key's before it, the last key's after it, and between two
    /// keys the earlier key's curve from its value to the later one's.
    Vec2 Sample(float time) const;
};

struct AttachmentKey {
    float time = 0.0f;
    /// Index into the slot's attachments; -1 hides the slot.
    int attachment = -1;
};

struct AttachmentTimeline {
    int slot = 0;
    /// At least one key, in ascending order of time.
    std::vector<AttachmentKey> keys;

    /// The attachment of the last key at or before `time`; kUnchanged before the first key, which
    /// leaves the slot as it is.
    int Sample(float time) const;
    static constexpr int kUnchanged = -2;
};

class Animation {
public:
    std::string name;
    /// Seconds; at least the time of the last key.
    float duration = 0.0f;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;

    /// Poses `pose` as this animation stands at `time` seconds (0 to `duration`), over what it holds:
    /// the bones and slots it animates take their animated values, the others keep theirs.
    void Apply(SkeletonPose& pose, float time) const;
};

}  // namespace platform
