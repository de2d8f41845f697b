/*
 * Answers questions about the scene in play without searching it each time. SceneStarted looks up
 * the components and HUD objects once and keeps handles; the queries follow a handle and check
 * that its object is active at that moment. An object that is absent or inactive reads as null,
 * zero, false or empty, so the queries also work in a scene without a game. FrameBegan has to run
 * each frame for PlayTime to stop at the end of play.
 */
#include "app/GameView.h"

#include "core/EventManager.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/adnet/SimulatedAdNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "scenes/HudLayout.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

/// The component behind `ref` while its object is in play, as Scene::FindComponent would find it.
template <class T>
T* InPlay(const platform::Ref<T>& ref) {
    T* component = ref.Get();
    return component && component->Owner().IsActiveInScene() ? component : nullptr;
}

platform::SceneObject* Shown(const platform::Ref<platform::SceneObject>& ref) {
    platform::SceneObject* object = ref.Get();
    return object && object->IsActiveInScene() ? object : nullptr;
}

// Passes a null parent through, so lookups can be nested without a check at each level.
platform::SceneObject* ChildOf(platform::SceneObject* parent, std::string_view name) {
    return parent ? parent->FindChild(name) : nullptr;
}

}  // namespace

// Whether a panel is showing is tested at each query and not here, so one that opens or closes
// later needs no new lookup. The hit count and the end time start afresh with each scene.
void GameView::SceneStarted(platform::Scene& scene) {
    grid_ = scene.FindComponent<BlockManager>();
    collector_ = scene.FindComponent<BallCollector>();
    launcher_ = scene.FindComponent<BallSpawner>();
    spawner_ = scene.FindComponent<BlockSpawner>();
    balls_ = scene.FindComponent<BallList>();
    gameOver_ = scene.Find(HudNames::kGameOverPanel);
    finish_ = scene.Find(HudNames::kFinishPopup);
    pause_ = scene.Find(HudNames::kPausePanel);
    notify_ = scene.Find(HudNames::kNotifyPopup);
    // The popup's close control sits on its message panel.
    notifyClose_ =
        ChildOf(ChildOf(notify_.Get(), kit::NotifyPopup::kMessageName), kit::NotifyPopup::kCloseName);
    removeRows_ = scene.Find(HudNames::kRemoveRowsButton);
    adBall_ = scene.Find(HudNames::kAdBallButton);
    collect_ = scene.Find(HudNames::kCollectButton);
    saveReplay_ = scene.Find(HudNames::kSaveReplayButton);
    blockHits_ = 0;
    endedAt_ = -1.0;
    // The bus is found through the scene, so the listener is added anew at each start. Without a
    // bus the count stays at 0.
    if (EventManager* bus = scene.FindComponent<EventManager>()) {
        bus->AddListener(EventDelegate<CollisionBlockEvent>(this, &GameView::CountHit));
    }
}

void GameView::CountHit(const CollisionBlockEvent&) {
    ++blockHits_;
}

// The hit count and the end time keep their values until the next SceneStarted.
void GameView::SceneUnloaded() {
    grid_ = nullptr;
    collector_ = nullptr;
    launcher_ = nullptr;
    spawner_ = nullptr;
    balls_ = nullptr;
    for (auto* ref :
         {&gameOver_, &finish_, &pause_, &notify_, &notifyClose_, &removeRows_, &adBall_, &collect_}) {
        *ref = nullptr;
    }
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

const BlockSpawner* GameView::Spawner() const {
    return InPlay(spawner_);
}

// Records the game time once, on the first frame that sees play ended; later frames leave it
// alone, so time spent on the end panels does not count.
void GameView::FrameBegan() {
    if (endedAt_ < 0.0 && PlayEnded()) endedAt_ = GetEngine().Clock().Now();
}

// With the level timer started at 12 and the end seen at 72, the result stays 60 however long the
// panel is open. Until FrameBegan has seen the end, the clock's current time is used.
double GameView::PlayTime() const {
    const BlockManager* grid = Grid();
    if (!grid) return 0.0;
    return (endedAt_ < 0.0 ? GetEngine().Clock().Now() : endedAt_) - grid->timeStart;
}

// The grid reports the lost game and the collector the finished level; either may be absent
// without hiding the other.
bool GameView::PlayEnded() const {
    const BlockManager* grid = Grid();
    const BallCollector* collector = Collector();
    return (grid && grid->isGameOver) || (collector && collector->LevelFinished());
}

int GameView::TurnsEnded() const {
    const BallCollector* collector = Collector();
    return collector ? collector->TurnsEnded() : 0;
}

// isSpawning is static, so it counts even without a ball list, and it covers moments of a launch
// when no ball is in the list.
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
    // A launcher can be in play with no spawn position set, so both are checked.
    if (!launcher || !launcher->spawnPosition) return std::nullopt;
    return launcher->spawnPosition->Position();
}

std::string_view GameView::OpenPanel() const {
    // The first match wins, so a notice over the pause panel gives "Notify".
    if (Shown(notify_)) return "Notify";
    if (Shown(gameOver_)) return "GameOver";
    if (Shown(finish_)) return "FinishLevel";
    if (Shown(pause_)) return "Pause";
    return {};
}

platform::UIButton* GameView::ShownControl(std::string_view name) const {
    // A name outside this list leaves `ref` null and gives nullptr, so a new control needs both a
    // handle and a line here.
    const platform::Ref<platform::SceneObject>* ref = name == "Close"                       ? &notifyClose_
                                                      : name == HudNames::kRemoveRowsButton ? &removeRows_
                                                      : name == HudNames::kAdBallButton     ? &adBall_
                                                      : name == HudNames::kCollectButton    ? &collect_
                                                      : name == HudNames::kSaveReplayButton ? &saveReplay_
                                                                                            : nullptr;
    platform::SceneObject* object = ref ? Shown(*ref) : nullptr;
    return object ? object->GetComponent<platform::UIButton>() : nullptr;
}

bool GameView::FullScreenAdvertUp() const {
    // Only the simulated networks say what they show; a device's own networks pause the app instead.
    const auto* simulated = dynamic_cast<const platform::adnet::SimulatedAdNetworks*>(
        platform::adnet::AdNetworks::Of(GetEngine()));
    // The cast gives null for any other kind of network, which reads as no advert up.
    return simulated && simulated->FullScreen() != platform::adnet::AdvertOnScreen::None;
}

void GameView::FastCollect() {
    if (BallCollector* collector = InPlay(collector_)) collector->FastCollectBall();
}

}  // namespace volley
