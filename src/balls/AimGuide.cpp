#include "balls/AimGuide.h"

#include <algorithm>
#include <cmath>

#include "balls/ArrowDirection.h"
#include "balls/BallSpawner.h"
#include "persistence/SaveData.h"
#include "persistence/ShotDirection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace volley {
namespace {

platform::Vec2 Perpendicular(platform::Vec2 v) {
    return {-v.y, v.x};
}

platform::Vec2 Reflected(platform::Vec2 v, platform::Vec2 normal) {
    return v - normal * (2.0f * v.Dot(normal));
}

}  // namespace

void AimGuide::Started() {
    on_ = SaveData::IsAimGuideOn();
    Hide();
}

void AimGuide::SetOn(bool on) {
    on_ = on;
    SaveData::SetAimGuide(on);
    if (!on) Hide();
}

std::optional<std::pair<float, platform::Vec2>> AimGuide::Touch(platform::Vec2 from, platform::Vec2 direction,
                                                                float reach) const {
    const platform::PhysicsWorld* world = GetEngine().Get<platform::PhysicsWorld>();
    if (!world) return std::nullopt;
    // The ball is a disc: its edge meets a shape before its centre would. Three rays, through the
    // centre and along both sides of the disc, each meet the shape's face; the centre stands a radius
    // off that face when the disc touches it.
    const platform::Vec2 side = Perpendicular(direction) * ballRadius;
    std::optional<std::pair<float, platform::Vec2>> nearest;
    for (const platform::Vec2 offset : {platform::Vec2{0.0f, 0.0f}, side, side * -1.0f}) {
        const platform::Vec2 origin = from + offset;
        const auto hit = world->RayCast(origin, origin + direction * reach, layerMask);
        if (!hit) continue;
        const float facing = -direction.Dot(hit->normal);
        if (facing < 1e-3f) continue;  // a face the ray only grazes turns no ball
        const float along = hit->fraction * reach;
        const float touch = std::max(0.0f, along - (ballRadius + offset.Dot(hit->normal)) / facing);
        if (!nearest || touch < nearest->first) nearest = {{touch, hit->normal}};
    }
    return nearest;
}

std::optional<AimPath> AimGuide::PathFor(platform::Vec2 from, platform::Vec2 direction) const {
    const auto first = Touch(from, direction, kReach);
    if (!first) return std::nullopt;
    AimPath path;
    path.start = from;
    path.contact = from + direction * first->first;
    path.normal = first->second;
    const platform::Vec2 bounce = Reflected(direction, path.normal);
    float stub = kStubLength;
    if (const auto next = Touch(path.contact, bounce, kStubLength)) stub = std::min(stub, next->first);
    path.stubEnd = path.contact + bounce * stub;
    return path;
}

void AimGuide::Frame() {
    const bool aiming = arrow && arrow->IsEnabled() && arrow->IsAiming() && arrow->AngleAccepted();
    if (!on_ || !aiming || BallSpawner::isSpawning || !launchPoint || !shotDirection) {
        Hide();
        return;
    }
    const platform::Vec2 direction = shotDirection->direction;
    if (direction.Length() < 0.5f) {  // no aiming step has set it since the press
        Hide();
        return;
    }
    const std::optional<AimPath> path = PathFor(launchPoint->Position(), direction);
    if (!path) {
        Hide();
        return;
    }
    Show(*path);
}

void AimGuide::Show(const AimPath& path) {
    size_t used = 0;
    auto place = [&](platform::Vec2 from, platform::Vec2 to, float first) {
        const platform::Vec2 leg = to - from;
        const float length = leg.Length();
        if (length <= 0.0f) return;
        const platform::Vec2 unit = leg * (1.0f / length);
        for (float at = first; at < length && used < dots.size(); at += kDotSpacing) {
            platform::SpriteRenderer* dot = dots[used++];
            dot->Owner().SetPosition(from + unit * at);
            dot->SetEnabled(true);
        }
    };
    // The first dot stands clear of the resting ball; the stub's begin a spacing past the ghost.
    place(path.start, path.contact, kDotSpacing * 1.5f);
    place(path.contact, path.stubEnd, kDotSpacing);
    for (size_t i = used; i < dots.size(); ++i) dots[i]->SetEnabled(false);
    if (ghost) {
        ghost->Owner().SetPosition(path.contact);
        ghost->SetEnabled(true);
    }
    showing_ = true;
}

void AimGuide::Hide() {
    for (platform::SpriteRenderer* dot : dots) dot->SetEnabled(false);
    if (ghost) ghost->SetEnabled(false);
    showing_ = false;
}

}  // namespace volley
