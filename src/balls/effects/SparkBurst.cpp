#include "balls/effects/SparkBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/GameClock.h"

namespace volley {

void SparkBurst::RemapReferences(const platform::CloneMap& map) {
    for (Spark& spark : sparks) spark.renderer = map(spark.renderer);
}

void SparkBurst::Created() {
    baseScales_.clear();
    for (const Spark& spark : sparks) {
        baseScales_.push_back(spark.renderer ? spark.renderer->Owner().Scale() : platform::Vec2{1.0f, 1.0f});
    }
}

void SparkBurst::Enabled() {
    elapsed_ = 0.0f;
    Pose(0.0f);
}

void SparkBurst::Frame() {
    if (IsOver()) return;
    elapsed_ += Clock().FrameTime();
    Pose(elapsed_);
    if (IsOver() && deactivateWhenDone) Owner().SetActive(false);
}

void SparkBurst::Pose(float seconds) {
    // Exponential slow-down: a spark covers velocity × drag at most, most of it at once, which is
    // what makes a burst read as an explosion rather than a spray.
    const float travelled = drag > 0.0f ? drag * (1.0f - std::exp(-seconds / drag)) : seconds;
    const platform::Vec2 fall{0.0f, -0.5f * gravity * seconds * seconds};
    for (size_t i = 0; i < sparks.size(); ++i) {
        Spark& spark = sparks[i];
        if (!spark.renderer) continue;
        const float span = std::max(lifetime * spark.life, 1e-4f);
        const float k = std::clamp(seconds / span, 0.0f, 1.0f);
        platform::SceneObject& object = spark.renderer->Owner();
        object.SetLocalPosition(spark.velocity * travelled + fall);
        const float scale = 1.0f + (spark.endScale - 1.0f) * k;
        const platform::Vec2 base = i < baseScales_.size() ? baseScales_[i] : platform::Vec2{1.0f, 1.0f};
        object.SetScale(base * scale);
        // Full for the first part of its life, then an ease out: the eye catches the bright start.
        const float fade = 1.0f - k * k;
        spark.renderer->color = {spark.color.r * tint.r, spark.color.g * tint.g, spark.color.b * tint.b,
                                 spark.color.a * tint.a * fade};
    }
}

}  // namespace volley
