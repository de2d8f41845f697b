#pragma once
// The aim: every physics step the arrow follows the pointer, turning within 80 degrees of vertical
// and stretching with the finger; the direction from its pivot to its tip is the shared shot
// direction, and releasing the pointer fires the volley. A release that is no aim fires nothing and
// hides the arrow: a bare tap (within kTapDistance of where the press began) or a release below the
// launch line (the finger dragged back under the pivot) cancels the shot.

#include "core/GEvent.h"
#include "persistence/ShotDirection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace platform {
class Camera;
class SceneObject;
class SpriteRenderer;
}  // namespace platform

namespace volley {

class ArrowDirection : public platform::ComponentOf<ArrowDirection> {
public:
    ShotDirection* shotDirection = nullptr;
    /// The arrow's tip, a child of the pivot (this object); only its world position is used.
    platform::SceneObject* top = nullptr;
    platform::Camera* camera = nullptr;
    /// Draws the arrow; its drawn size is what the drag stretches.
    platform::SpriteRenderer* _renderer = nullptr;
    /// The pointer's world position at the previous aiming step; not reset by a new press.
    platform::Vec2 oldPositionTouch;
    platform::Vec2 originArrowSize;

    /// The turn limit: the arrow turns only to angles strictly within this of vertical.
    static constexpr float kMaxAngle = 80.0f;
    /// World units: a release this close to where its press began is a tap, not an aim.
    static constexpr float kTapDistance = 0.3f;

    /// True from a press that aims up to its release (or its cancel, or the end of the game).
    bool IsAiming() const { return aiming_; }
    /// Whether the pointer's last aiming step turned the arrow (false while it lies beyond the
    /// limit or below the pivot, where the arrow stays at its last accepted angle).
    bool AngleAccepted() const { return angleAccepted_; }

    bool IsPointerOverUIObject() const;
    void ChangeArrowAngle(platform::Vec2 touchPosition);
    void SetShootDirection();
    void ScaleArrow(platform::Vec2 touchPosition);
    void GameOver(const GameOverEvent&);
    void GameOver(const FinishLevel&);
    /// Listener: aiming comes back after a continue.
    void ContinueGame(const GameContinueEvent&);

protected:
    void Started() override;
    void PhysicsStep() override;
    void Frame() override;

private:
    /// This step's pointer edges. A frame may run no physics step (frames are shorter than a
    /// step), so the edges of such a frame are carried into the next frame's first step: no press
    /// or release is lost, and none is seen twice by the steps of one frame.
    struct PointerEdges {
        bool pressed = false;
        bool released = false;
        /// Screen positions of the edges (of the later one when a frame carries two).
        platform::Vec2 pressedAt;
        platform::Vec2 releasedAt;
    };
    /// This frame's edges that belong to the aim, taken in the order they happened: a press that
    /// begins on the UI, and its release, are the control's (also when the release comes in a later
    /// frame, or in the frame of the next press).
    PointerEdges FrameEdges();
    PointerEdges TakeEdges();
    void Stop();
    /// Whether a release at the screen point `at` is an aim to fire (not a tap, not below the line).
    bool ReleaseFires(platform::Vec2 at) const;

    long long lastStepFrame_ = -1;
    PointerEdges carried_;
    bool carriedFromPress_ = false;
    /// The press held now began on the UI: it is the control's up to its release, also when the
    /// control has gone by then (a popup that its own close button hid).
    bool pressOnUI_ = false;
    bool aiming_ = false;
    bool angleAccepted_ = false;
    /// Where the press of the aim went down, in world units.
    platform::Vec2 pressWorld_;
};

}  // namespace volley
