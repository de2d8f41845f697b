#include "balls/ArrowDirection.h"

#include "balls/BallSpawner.h"
#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIElementQuery.h"

namespace volley {
namespace {

/// Both frames' edges, the later frame's positions where it has an edge of that kind.
template <class Edges>
Edges Merge(const Edges& earlier, const Edges& later) {
    Edges edges = earlier;
    if (later.pressed) {
        edges.pressed = true;
        edges.pressedAt = later.pressedAt;
    }
    if (later.released) {
        edges.released = true;
        edges.releasedAt = later.releasedAt;
    }
    return edges;
}

}  // namespace

void ArrowDirection::Started() {
    camera = platform::Camera::Main(GetScene());
    EventManager* bus = EventManager::Instance();
    bus->AddListener(EventDelegate<GameOverEvent>(this, &ArrowDirection::GameOver));
    bus->AddListener(EventDelegate<FinishLevel>(this, &ArrowDirection::GameOver));
    bus->AddListener(EventDelegate<GameContinueEvent>(this, &ArrowDirection::ContinueGame));
    originArrowSize = _renderer->size;
}

ArrowDirection::PointerEdges ArrowDirection::FrameEdges() {
    PointerEdges edges;
    for (const platform::PointerEvent& event : GetEngine().Get<platform::Input>()->PointerEvents()) {
        if (event.kind == platform::PointerEventKind::Down) {
            pressOnUI_ = platform::UIElementQuery::Any(GetScene(), event.position);
            if (!pressOnUI_) {
                edges.pressed = true;
                edges.pressedAt = event.position;
            }
        } else if (pressOnUI_) {
            pressOnUI_ = false;  // the release of a control's press is the control's
        } else {
            edges.released = true;
            edges.releasedAt = event.position;
        }
    }
    return edges;
}

ArrowDirection::PointerEdges ArrowDirection::TakeEdges() {
    const long long frame = GetEngine().FrameCount();
    if (lastStepFrame_ == frame) return {};  // a later step of the same frame
    lastStepFrame_ = frame;
    const PointerEdges now = FrameEdges();
    const PointerEdges edges = Merge(carried_, now);
    carried_ = {};
    return edges;
}

void ArrowDirection::Frame() {
    const long long frame = GetEngine().FrameCount();
    if (lastStepFrame_ == frame) {
        carried_ = {};
        return;
    }
    // No physics step ran in this frame: keep its edges for the next frame only.
    const PointerEdges edges = FrameEdges();
    carried_ = Merge(carried_, edges);
    carriedFromPress_ = edges.pressed;
}

void ArrowDirection::PhysicsStep() {
    const PointerEdges edges = TakeEdges();
    // The press held now began on a control: it is the control's up to its release.
    if (pressOnUI_) return;
    if (IsPointerOverUIObject() || BallSpawner::isSpawning) return;
    const platform::Input& input = *GetEngine().Get<platform::Input>();

    if (edges.pressed) {
        _renderer->SetEnabled(true);
        shotDirection->direction = {0.0f, 0.0f};
        _renderer->size = originArrowSize;
        aiming_ = true;
        angleAccepted_ = false;
        pressWorld_ = camera->ScreenToWorld(edges.pressedAt);
    }
    // A press carried from a frame without a step counts as held in the step that sees it, as a
    // press always does in its own frame.
    const bool held = input.PointerHeld() || (edges.pressed && carriedFromPress_);
    carriedFromPress_ = false;
    if (held) {
        const platform::Vec2 touchPosition = camera->ScreenToWorld(input.PointerPosition());
        ChangeArrowAngle(touchPosition);
        SetShootDirection();
        ScaleArrow(touchPosition);
        oldPositionTouch = touchPosition;
    }
    if (edges.released) {
        if (ReleaseFires(edges.releasedAt)) {
            EventManager::Instance()->QueueEvent(ShootBallEvent{});
        } else {
            platform::Log::Info("shot cancelled");
        }
        _renderer->SetEnabled(false);
        aiming_ = false;
    }
}

bool ArrowDirection::ReleaseFires(platform::Vec2 at) const {
    // A release with no press of the aim before it (the press came while a volley was leaving, or
    // over a control that has gone since) was never an aim.
    if (!aiming_) return false;
    const platform::Vec2 world = camera->ScreenToWorld(at);
    if (world.y < Owner().Position().y) return false;
    return (world - pressWorld_).Length() > kTapDistance;
}

bool ArrowDirection::IsPointerOverUIObject() const {
    const platform::Input& input = *GetEngine().Get<platform::Input>();
    return platform::UIElementQuery::Any(GetScene(), input.PointerPosition());
}

void ArrowDirection::ChangeArrowAngle(platform::Vec2 touchPosition) {
    platform::SceneObject& pivot = Owner();
    const platform::Vec2 offset = touchPosition - pivot.Position();
    float angle = platform::UnsignedAngle(offset, {0.0f, 1.0f});
    // The sign comes from the touch point's own x, not from its offset to the pivot.
    if (touchPosition.x > 0.0f) angle = -angle;
    angleAccepted_ = -kMaxAngle < angle && angle < kMaxAngle;
    if (angleAccepted_) pivot.SetRotation(angle);
}

void ArrowDirection::SetShootDirection() {
    shotDirection->direction = (top->Position() - Owner().Position()).Normalized();
}

void ArrowDirection::ScaleArrow(platform::Vec2 touchPosition) {
    const float step = std::abs(touchPosition.y - oldPositionTouch.y);
    platform::Vec2 size = _renderer->size;
    if (touchPosition.y > oldPositionTouch.y) size.y += step;
    // The floor applies before a shrink, so one step may end a little below the base size.
    if (touchPosition.y < oldPositionTouch.y && size.y > originArrowSize.y) size.y -= step;
    _renderer->size = size;
}

void ArrowDirection::GameOver(const GameOverEvent&) {
    Stop();
}
void ArrowDirection::GameOver(const FinishLevel&) {
    Stop();
}

void ArrowDirection::ContinueGame(const GameContinueEvent&) {
    // A press held through the game over is no aim of the game that goes on.
    pressOnUI_ = false;
    carried_ = {};
    SetEnabled(true);
}

void ArrowDirection::Stop() {
    platform::Log::Info("gameover");
    aiming_ = false;
    SetEnabled(false);
}

}  // namespace volley
