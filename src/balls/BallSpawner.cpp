/*
 * Runs each volley as a timed routine and keeps the number of balls the player owns. ShootBalls
 * starts DelaySpawnBalls, which takes balls from CreateNewBall, launches them and files them in
 * the active list that the collector later empties into the pool. The selected character supplies
 * the speed bonus, pickup bonus and colour, so playerSelected must be set before any of these are
 * used.
 */
#include "balls/BallSpawner.h"

#include <algorithm>
#include <string>

#include "balls/Ball.h"
#include "balls/BallList.h"
#include "core/EventManager.h"
#include "core/GameSpeed.h"
#include "core/SaturatingInt.h"
#include "persistence/SelectedCharacter.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace volley {

void BallSpawner::Started() {
    playerSelected = &SelectedCharacter(*playerList);
    EventManager* bus = EventManager::Instance();
    bus->AddListener(EventDelegate<ShootBallEvent>(this, &BallSpawner::ShootBalls));
    bus->AddListener(EventDelegate<GetExtraBallEvent>(this, &BallSpawner::AddMoreBall));
    bus->AddListener(EventDelegate<ChangeSettingEvent>(this, &BallSpawner::ChangeSetting));
    bus->AddListener(EventDelegate<SkinChangeEvent>(this, &BallSpawner::ChangeSkinBall));
    if (ball) Recolour(*ball);
    // This flag is static and outlives the spawner, so a scene left in the middle of a volley must
    // not pass a true value on to the next.
    isSpawning = false;
    ballsToLaunch = 0;
    ShowToLaunch();
    UpdateBallText();
}

void BallSpawner::ShootBalls(const ShootBallEvent&) {
    // A shot is ignored while any ball is still on the field.
    if (!BallList::Instance()->activeBalls.empty()) return;
    if (gameSpeed) gameSpeed->TurnStarted();
    StartRoutine(DelaySpawnBalls());
}

void BallSpawner::ShowToLaunch() {
    if (!toLaunchText) return;
    toLaunchText->SetEnabled(ballsToLaunch > 0);
    toLaunchText->text = "x" + std::to_string(ballsToLaunch);
}

platform::Routine BallSpawner::DelaySpawnBalls() {
    int count = 0;
    isSpawning = true;
    // Taken once: balls gained during the volley count from the next one.
    const int balls = numberOfBalls;
    ballsToLaunch = balls;
    ShowToLaunch();
    while (count < balls) {
        Ball* newBall = CreateNewBall();
        newBall->Owner().SetPosition(spawnPosition->Position());
        // Set before Shoot, which reads it through LaunchSpeed: a base speed of 10 with a bonus of
        // 0.2 leaves at 12. A reused ball would otherwise keep the bonus of its previous launch.
        newBall->playerSpeed = playerSelected->ballSpeedBonus;
        newBall->Shoot();
        EventManager::Instance()->QueueEvent(SpawnBallEvent{});
        BallList::Instance()->activeBalls.push_back(newBall);
        ++count;
        // With 10 balls the label counts from x10 down to x1 and is hidden as the tenth leaves.
        ballsToLaunch = balls - count;
        ShowToLaunch();
        // The wait follows the last ball too, so the end of the volley is announced at least 0.1 s
        // after the final launch.
        co_await platform::WaitSeconds{0.1f};
    }
    EventManager::Instance()->QueueEvent(FinishSpawnBallEvent{});
    isSpawning = false;
}

Ball* BallSpawner::CreateNewBall() {
    auto& resting = BallList::Instance()->pool;
    if (resting.empty()) {
        platform::SceneObject& copy = GetScene().Instantiate(*ball, ball->Position());
        return copy.GetComponent<Ball>();
    }
    Ball* reused = resting.front();
    resting.erase(resting.begin());
    reused->Wake();
    return reused;
}

void BallSpawner::AddMoreBall(const GetExtraBallEvent&) {
    // Both sums saturate, so a huge bonus cannot wrap round to a negative count. With 10 balls and
    // a bonus of 2, one pickup gives 13.
    numberOfBalls = SaturatingAdd(numberOfBalls, SaturatingAdd(playerSelected->ballBonus, 1));
    UpdateBallText();
}

void BallSpawner::AddMoreBall(std::int32_t ball) {
    numberOfBalls = SaturatingAdd(numberOfBalls, ball);
    UpdateBallText();
}

void BallSpawner::UpdateBallText() {
    if (ballCountText) ballCountText->text = "Total Balls : " + std::to_string(numberOfBalls);
}

void BallSpawner::Recolour(platform::SceneObject& object) const {
    if (auto* sprite = object.GetComponent<platform::SpriteRenderer>())
        sprite->color = playerSelected->ballColor;
}

void BallSpawner::ChangeSkinBall(const SkinChangeEvent&) {
    playerSelected = &SelectedCharacter(*playerList);
    BallList* balls = BallList::Instance();
    for (Ball* b : balls->activeBalls) Recolour(b->Owner());
    // Waking a ball does not recolour it, so resting balls must change colour here as well.
    for (Ball* b : balls->pool) Recolour(b->Owner());
    if (ball) Recolour(*ball);
}

void BallSpawner::ChangeSetting(const ChangeSettingEvent&) {
    // Later launches and pickups use the new selection; colours change only in ChangeSkinBall.
    playerSelected = &SelectedCharacter(*playerList);
}

}  // namespace volley
