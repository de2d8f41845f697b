/*
 * Samples keyed timelines at a given time and writes the results into a pose. Bone values are
 * combined with the setup transform, not with what the pose holds, so applying the same time twice
 * does not accumulate. Both Sample methods search by bisection and need their keys in ascending
 * time order.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPose.h"

namespace platform {

Vec2 BoneTimeline::Sample(float time) const {
    if (keys.empty()) return {};
    // Outside the keyed range the nearest end value holds. These two returns also guarantee that
    // the search below finds a key with another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than `time`; the one before it is at or before `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const BoneKey& key) { return t < key.time; });
    const BoneKey& from = *(next - 1);
    const BoneKey& to = *next;
    if (from.curve.stepped) return from.value;
    const float span = to.time - from.time;
    // With keys at times 1 and 3, time 1.5 is a fraction of 0.25 before easing. The curve of the
    // earlier key shapes the whole span.
    const float progress = span > 0.0f ? ApplyEase(from.curve.ease, (time - from.time) / span) : 1.0f;
    return from.value + (to.value - from.value) * progress;
}

int AttachmentTimeline::Sample(float time) const {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AttachmentKey& key) { return t < key.time; });
    // Before the first key there is nothing to set; after the last one its attachment holds.
    return next == keys.begin() ? kUnchanged : (next - 1)->attachment;
}

void Animation::Apply(SkeletonPose& pose, float time) const {
    const SkeletonData& data = pose.Data();
    for (const BoneTimeline& timeline : boneTimelines) {
        // The timeline's bone number indexes the skeleton's bones unchecked, so the animation must
        // belong to the pose's skeleton.
        const BoneTransform& setup = data.bones[static_cast<size_t>(timeline.bone)].setup;
        BoneTransform& bone = pose.Bone(timeline.bone);
        const Vec2 value = timeline.Sample(time);
        switch (timeline.property) {
            case BoneProperty::Rotate:
                bone.rotation = setup.rotation + value.x;
                break;
            case BoneProperty::Translate:
                bone.position = setup.position + value;
                break;
            case BoneProperty::Scale:
                // Scale keys multiply: setup 2 with key 0.5 gives 1, and key 1 keeps the setup
                // scale.
                bone.scale = setup.scale.Scaled(value);
                break;
        }
    }
    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        const int attachment = timeline.Sample(time);
        if (attachment != AttachmentTimeline::kUnchanged) pose.SetAttachment(timeline.slot, attachment);
    }
}

}  // namespace platform
