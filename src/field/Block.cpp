#include "field/Block.h"

#include <string>

#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "persistence/SaveData.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/TweenAnimation.h"

namespace volley {

void Block::RemapReferences(const platform::CloneMap& map) {
    _renderer = map(_renderer);
    text = map(text);
    _animation = map(_animation);
}

void Block::Created() {
    initialScale_ = Owner().Scale();
}

void Block::Enabled() {
    if (_animation) _animation->Play();
    // Always from the template's scale, so a block reused many times is as wide as a fresh one.
    Owner().SetScale(initialScale_ * BlockSpawner::Instance()->scaleRatio);
}

void Block::Started() {
    if (point == 0) point = GetEngine().RandomNumbers().Range(1, 21);
    SetPoint(point);
}

void Block::SetPoint(std::int32_t _point) {
    point = _point;
    ShowPoint();
}

void Block::Frame() {
    if (pointStale_) ShowPoint();
}

void Block::ShowPoint() {
    pointStale_ = false;
    if (text) {
        text->text = std::to_string(point);
        text->fontSize = point < 100 ? kLargeFont : kSmallFont;
    }
    if (_renderer) _renderer->picture = BlockManager::Instance()->GetSpriteByPoint(point);
}

void Block::ContactBegan(const platform::Contact&) {
    --point;
    pointStale_ = true;
    EventManager::Instance()->QueueEvent(CollisionBlockEvent{});
    if (point == 0) {
        // Shown at once: switching the block off reads its sprite (the burst of its colour).
        ShowPoint();
        BlockManager::Instance()->RemoveBlock(Owner());
        Owner().SetActive(false);
    }
    if (SaveData::IsSoundOn()) {
        if (auto* sound = GetEngine().Get<platform::SoundManager>()) {
            // Asked for by number: every block struck plays it.
            static const platform::SoundClip hit{collisionSound};
            sound->PlaySound(hit);
            // A block that breaks is felt as well as heard, briefly: a volley breaks many.
            if (point == 0) sound->Vibrate(kBreakBuzzMilliseconds);
        }
    }
}

}  // namespace volley
