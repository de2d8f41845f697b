/*
 * Lends out ready-made bursts, using each object's active state to tell which are free. Play()
 * places and tints a burst while it is off, then activates it, which restarts it. Bursts switch
 * themselves off when over, so callers hand nothing back.
 */
#include "balls/effects/BurstPool.h"

#include "balls/effects/SparkBurst.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace volley {

void BurstPool::Created() {
    if (!burstTemplate) return;
    for (int i = 0; i < count; ++i) {
        platform::SceneObject& copy = GetScene().Instantiate(*burstTemplate, burstTemplate->Position());
        copy.SetActive(false);
        if (auto* burst = copy.GetComponent<SparkBurst>()) {
            burst->deactivateWhenDone = true;
            bursts_.push_back(burst);
        }
    }
}

void BurstPool::Play(platform::Vec2 at, platform::Color tint) {
    if (bursts_.empty()) return;
    SparkBurst* chosen = nullptr;
    // Searches round the ring from next_: with 12 bursts and next_ at 10 the order is 10, 11, 0,
    // 1, and taking 1 leaves next_ at 2.
    for (size_t i = 0; i < bursts_.size() && !chosen; ++i) {
        SparkBurst* candidate = bursts_[(next_ + i) % bursts_.size()];
        if (!candidate->Owner().ActiveSelf()) {
            chosen = candidate;
            next_ = (next_ + i + 1) % bursts_.size();
        }
    }
    if (!chosen) {
        chosen = bursts_[next_];
        next_ = (next_ + 1) % bursts_.size();
    }
    platform::SceneObject& object = chosen->Owner();
    // Off and on again: a burst taken over starts from its first frame.
    object.SetActive(false);
    object.SetPosition(at);
    chosen->tint = tint;
    object.SetActive(true);
}

}  // namespace volley
