#include "app/Autoplay.h"

#include <cmath>
#include <limits>

#include "app/GameView.h"
#include "app/ReplayRecorder.h"
#include "balls/BallSpawner.h"
#include "field/Block.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIElementQuery.h"
#include "scenes/GamePlatform.h"
#include "scenes/HudLayout.h"
#include "screens/UIManager.h"

namespace volley {
namespace {

constexpr float kMaxCandidate = 75.0f;
constexpr float kCandidateStep = 5.0f;
constexpr float kRayLength = 30.0f;
constexpr int kDragFrames = 4;
constexpr float kMaxDragReach = 6.0f;

platform::Vec2 DirectionOf(float degrees) {
    return platform::Vec2{0.0f, 1.0f}.Rotated(degrees);
}

}  // namespace

void Autoplay::SceneStarted(platform::Scene&) {
    phase_ = Phase::Waiting;
    turnsSeen_ = 0;
    turnEndedAt_ = GetEngine().Clock().Now();
    fieldWasClear_ = false;
    askedBallThisTurn_ = false;
    replaySaved_ = false;
    tap_ = PointerTap{};
}

bool Autoplay::Tap(platform::UIButton* button) {
    return tap_.Press(GetEngine(), button);
}

bool Autoplay::UseOffers() {
    if (SaveData::GetGem() >= UIManager::kRemoveRowsNeeded &&
        Tap(view_.ShownControl(HudNames::kRemoveRowsButton))) {
        return true;
    }
    if (!askedBallThisTurn_) {
        // Once a turn: a refusal ("Ads Not Ready !") opens the popup, which is closed next.
        askedBallThisTurn_ = true;
        if (Tap(view_.ShownControl(HudNames::kAdBallButton))) return true;
    }
    return false;
}

bool Autoplay::FieldSettled() const {
    // The field moves for 0.5 s and the new line comes 0.25 s into the move.
    const double since = GetEngine().Clock().Now() - turnEndedAt_;
    return since >= (fieldWasClear_ ? kAllClearSettleSeconds : kSettleSeconds) + pace_;
}

float Autoplay::ScoreAngle(float angle) const {
    const platform::PhysicsWorld* world = GetEngine().Get<platform::PhysicsWorld>();
    const std::optional<platform::Vec2> launchPoint = view_.LaunchPoint();
    if (!world || !launchPoint) return std::numeric_limits<float>::infinity();
    const platform::Vec2 from = *launchPoint;
    const auto hit =
        world->RayCast(from, from + DirectionOf(angle) * kRayLength,
                       platform::PhysicsLayers::Bit(kBlockLayer) | platform::PhysicsLayers::Bit(kWallLayer));
    if (!hit || !hit->collider->Owner().GetComponent<Block>()) return std::numeric_limits<float>::infinity();
    return hit->point.y;
}

std::vector<float> Autoplay::Candidates() {
    std::vector<float> angles;
    for (float magnitude = 0.0f; magnitude <= kMaxCandidate + 0.01f; magnitude += kCandidateStep) {
        angles.push_back(magnitude);
        if (magnitude > 0.0f) angles.push_back(-magnitude);
    }
    return angles;
}

void Autoplay::ReportWhenTurnIsOver() {
    // The field has moved down after the turn (and a game over at the dead line has come), without
    // the player's pace, which changes nothing on the field.
    const double now = GetEngine().Clock().Now();
    const double settle = fieldWasClear_ ? kAllClearSettleSeconds : kSettleSeconds;
    const bool turnOver = view_.TurnsEnded() != copyTurns_ && now - turnEndedAt_ >= settle;
    if (turnOver || now - launchedAt_ > kCopyLimit) copies_.Report(TurnLookahead::Judge(view_));
}

std::optional<float> Autoplay::ChooseAngle() const {
    float best = 0.0f;
    float bestScore = std::numeric_limits<float>::infinity();
    // From vertical outwards, so that on a tie the angle nearest vertical wins.
    for (float magnitude = 0.0f; magnitude <= kMaxCandidate + 0.01f; magnitude += kCandidateStep) {
        for (float sign : {1.0f, -1.0f}) {
            const float angle = sign * magnitude;
            const float score = ScoreAngle(angle);
            if (score < bestScore - 1e-4f) {
                bestScore = score;
                best = angle;
            }
            if (magnitude == 0.0f) break;
        }
    }
    return best;
}

platform::Vec2 Autoplay::ScreenPointFor(float angle, float reach) const {
    const platform::Camera* camera = platform::Camera::Main(GetEngine().ActiveScene());
    const platform::Vec2 world = view_.LaunchPoint().value() + DirectionOf(angle) * reach;
    return camera->WorldToScreen(world);
}

void Autoplay::StartDrag(float angle) {
    angle_ = angle;
    dragFrame_ = 0;
    phase_ = Phase::Dragging;
    // A press that lands on a control (the three-row offer beside a steep shot) belongs to it and
    // aims nothing: the press goes down further out along the same line instead.
    dragReach_ = 1.0f;
    while (dragReach_ < kMaxDragReach &&
           platform::UIElementQuery::Any(GetEngine().ActiveScene(), ScreenPointFor(angle_, dragReach_))) {
        dragReach_ += 0.5f;
    }
    const platform::Vec2 at = ScreenPointFor(angle_, dragReach_);
    GetEngine().Get<platform::Input>()->PointerDown(at.x, at.y);
}

void Autoplay::ContinueDrag() {
    platform::Input& input = *GetEngine().Get<platform::Input>();
    ++dragFrame_;
    const platform::Vec2 at = ScreenPointFor(angle_, dragReach_ + 0.5f * static_cast<float>(dragFrame_));
    if (dragFrame_ < kDragFrames) {
        input.PointerMove(at.x, at.y);
        return;
    }
    input.PointerUp(at.x, at.y);
    phase_ = Phase::InFlight;
    launchedAt_ = GetEngine().Clock().Now();
    fastCollectUsed_ = false;
    ++shots_;
}

void Autoplay::FrameBegan() {
    if (!GetEngine().HasActiveScene()) return;
    // The game takes no input under a full-screen advert: a press now would be lost.
    if (view_.FullScreenAdvertUp()) return;
    if (tap_.Release(GetEngine())) return;
    if (phase_ != Phase::Dragging && view_.OpenPanel() == "Notify" && Tap(view_.ShownControl("Close")))
        return;
    if (copies_.IsCopy() && view_.PlayEnded()) copies_.Report(TurnLookahead::Judge(view_));
    // A day's challenge that the bot played to its end is worth keeping: it saves the replay once.
    if (view_.PlayEnded() && !replaySaved_ && Tap(view_.ShownControl(HudNames::kSaveReplayButton))) {
        replaySaved_ = true;
        return;
    }
    if (!view_.Grid() || !view_.Collector() || view_.PlayEnded()) return;

    if (view_.TurnsEnded() != turnsSeen_) {
        turnsSeen_ = view_.TurnsEnded();
        askedBallThisTurn_ = false;
        turnEndedAt_ = GetEngine().Clock().Now();
        fieldWasClear_ = view_.FieldIsClear();
        if (phase_ == Phase::InFlight) phase_ = Phase::Waiting;
    }
    if (copies_.IsCopy()) ReportWhenTurnIsOver();

    switch (phase_) {
        case Phase::Waiting:
            if (!view_.VolleyInPlay() && FieldSettled()) {
                if (UseOffers()) break;
                if (lookahead_ && !copies_.IsCopy()) {
                    const float angle = copies_.Choose(Candidates());
                    // A copy shoots its own angle and reports when that turn is over.
                    if (copies_.IsCopy()) {
                        copyTurns_ = view_.TurnsEnded();
                        launchedAt_ = GetEngine().Clock().Now();
                    }
                    StartDrag(angle);
                } else if (auto angle = ChooseAngle()) {
                    StartDrag(*angle);
                }
            }
            break;
        case Phase::Dragging:
            ContinueDrag();
            break;
        case Phase::InFlight: {
            const double flying = GetEngine().Clock().Now() - launchedAt_;
            if (!fastCollectUsed_ && !BallSpawner::isSpawning && flying > kTurnLimit) {
                fastCollectUsed_ = true;
                if (!Tap(view_.ShownControl(HudNames::kCollectButton))) {
                    view_.FastCollect();
                    // Not through the input: the replay records it itself.
                    if (ReplayRecorder* recorder = GetEngine().Get<ReplayRecorder>()) recorder->FastCollect();
                }
            }
            // A release that launched nothing (it happened while balls were still out) waits again.
            if (!view_.VolleyInPlay() && flying > 1.0) phase_ = Phase::Waiting;
            break;
        }
    }
}

}  // namespace volley
