#include "app/GameView.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace volley {
namespace {

/// The component behind `ref` while its object is in play, as Scene::FindComponent would find it.
template <class T>
T* InPlay(const platform::Ref<T>& ref) {
    T* component = ref.Get();
    return component && component->Owner().IsActiveInScene() ? component : nullptr;
}

}  // namespace

void GameView::SceneStarted(platform::Scene& scene) {
    grid_ = scene.FindComponent<BlockManager>();
    collector_ = scene.FindComponent<BallCollector>();
    launcher_ = scene.FindComponent<BallSpawner>();
    balls_ = scene.FindComponent<BallList>();
    ++lookups_;
}

void GameView::SceneUnloaded() {
    grid_ = nullptr;
    collector_ = nullptr;
    launcher_ = nullptr;
    balls_ = nullptr;
}

const BlockManager* GameView::Grid() const {
    return InPlay(grid_);
}
const BallCollector* GameView::Collector() const {
    return InPlay(collector_);
}
const BallSpawner* GameView::Launcher() const {
    return InPlay(launcher_);
}

bool GameView::PlayEnded() const {
    const BlockManager* grid = Grid();
    const BallCollector* collector = Collector();
    return (grid && grid->isGameOver) || (collector && collector->LevelFinished());
}

int GameView::TurnsEnded() const {
    const BallCollector* collector = Collector();
    return collector ? collector->TurnsEnded() : 0;
}

bool GameView::VolleyInPlay() const {
    const BallList* balls = InPlay(balls_);
    return BallSpawner::isSpawning || (balls && !balls->activeBalls.empty());
}

bool GameView::FieldIsClear() const {
    const BlockManager* grid = Grid();
    return grid && grid->FieldIsClear();
}

std::optional<platform::Vec2> GameView::LaunchPoint() const {
    const BallSpawner* launcher = Launcher();
    if (!launcher || !launcher->spawnPosition) return std::nullopt;
    return launcher->spawnPosition->Position();
}

void GameView::FastCollect() {
    if (BallCollector* collector = InPlay(collector_)) collector->FastCollectBall();
}

}  // namespace volley
