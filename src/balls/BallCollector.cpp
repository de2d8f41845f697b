/*
 * Turns landed balls into ended turns. A contact or a finished fast-collect glide calls Collect,
 * which moves the ball from the active list to the pool and rests it. When the list empties,
 * EndTurn runs at once, or, if balls are still being launched, emptiedDuringVolley_ leaves the
 * decision to VolleyLeft.
 */
#include "balls/BallCollector.h"

#include <algorithm>
#include <string>
#include <vector>

#include "balls/Ball.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "core/EventManager.h"
#include "core/GameSpeed.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/tween/Tweens.h"

namespace volley {

void BallCollector::Started() {
    EventManager::Instance()->AddListener(
        EventDelegate<FinishSpawnBallEvent>(this, &BallCollector::VolleyLeft));
}

void BallCollector::VolleyLeft(const FinishSpawnBallEvent&) {
    // Set only if the field emptied mid-launch; otherwise the last Collect ends the turn by
    // itself.
    if (!emptiedDuringVolley_) return;
    emptiedDuringVolley_ = false;
    // Balls launched after the field emptied may still be flying, so the list is checked again.
    if (BallList::Instance()->activeBalls.empty()) EndTurn();
}

void BallCollector::ContactBegan(const platform::Contact& contact) {
    if (Ball* ball = contact.other.Owner().GetComponent<Ball>()) Collect(*ball);
}

void BallCollector::Collect(Ball& ballCollect) {
    BallList* balls = BallList::Instance();
    auto& active = balls->activeBalls;
    // A ball that is not on the field (collected already) must not go to rest twice.
    if (!active.Remove(ballCollect)) return;
    balls->pool.push_back(&ballCollect);
    ballCollect.Rest();
    if (!active.empty()) return;
    if (BallSpawner::isSpawning) {
        emptiedDuringVolley_ = true;
        return;
    }
    EndTurn();
}

void BallCollector::EndTurn() {
    ++turnsEnded_;
    fastCollecting_ = false;
    emptiedDuringVolley_ = false;
    EventManager::Instance()->QueueEvent(NewTurnEvent{});
    if (gameSpeed) gameSpeed->TurnEnded();

    BlockManager* grid = BlockManager::Instance();
    if (grid->gameMode->mode != Mode::Level) return;
    if (!grid->isClearAllBlock()) return;
    // An empty grid is not enough: lines still to be spawned would bring more blocks.
    if (!BlockSpawner::Instance()->isSpawnAllLineInLevel()) return;
    const std::int32_t star = grid->GetStarFinishLevel();
    levelFinished_ = true;
    EventManager::Instance()->QueueEvent(FinishLevel(star));
    const std::int32_t level = SaveData::GetCurrentLevel();
    // Only a better result is stored: 3 stars replace 2, while 1 leaves the 2 in place.
    if (SaveData::GetStarLevel(level) < star) SaveData::SetStarLevel(level, star);
}

void BallCollector::FastCollectBall() {
    if (fastCollecting_) return;
    // A snapshot, since each finished glide takes its ball off the live list through Collect.
    const std::vector<Ball*> active = BallList::Instance()->activeBalls;
    platform::Log::Info("total active balls : " + std::to_string(active.size()));
    // Leaves before the flag is set, because only EndTurn clears it and there is no glide here to
    // lead to one.
    if (active.empty()) return;
    fastCollecting_ = true;
    platform::Tweens& tweens = *GetEngine().Get<platform::Tweens>();
    for (Ball* ball : active) {
        platform::Collider* collider = ball->Owner().GetComponent<platform::Collider>();
        // Off for the glide so that the ball touches nothing on its way; it goes back on before
        // Collect, so the pooled ball can collide when it is reused.
        if (collider) collider->SetEnabled(false);
        tweens.MoveTo(ball->Owner(), Owner().Position(), kGlideSeconds).OnComplete([this, ball, collider] {
            if (collider) collider->SetEnabled(true);
            Collect(*ball);
        });
    }
}

}  // namespace volley
