/*
 * Assembles the play scene in code: object templates, pool, walls and lines, aim, then the
 * managers that run the field and the volley, and last the HUD. Parts are joined by raw pointers
 * and callbacks, so an object has to exist before the one that refers to it, and BuildMainGame's
 * order follows from that. The GameSpeed component is shared by the collector, the grid, the
 * launcher and the HUD. Settings and level data come from the config assets, whose addresses are
 * kept by components, so the assets must outlive the scene.
 */
#include "scenes/MainGameScene.h"

#include <string>

#include "ads/AdsManager.h"
#include "balls/AimGuide.h"
#include "balls/ArrowDirection.h"
#include "balls/Ball.h"
#include "balls/BallCollector.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "core/GameSpeed.h"
#include "core/PoolingSystem.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "field/DeadLine.h"
#include "field/ExtraBall.h"
#include "field/LastLine.h"
#include "persistence/ConfigAssets.h"
#include "persistence/DailyChallenge.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/TweenAnimation.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/EffectTemplates.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameServices.h"
#include "scenes/HudLayout.h"

namespace volley {
namespace {

using L = MainGameLayout;
using platform::SceneObject;
using platform::Vec2;

/// A static box collider on its own object (walls, the floor, the two lines).
SceneObject& StaticBox(platform::Scene& scene, const char* name, Vec2 at, Vec2 size, int layer,
                       bool trigger) {
    SceneObject& object = scene.CreateObject(name);
    object.SetPosition(at);
    auto& box = object.AddComponent<platform::BoxCollider>(size);
    box.SetLayer(layer);
    box.SetTrigger(trigger);
    // Without friction a ball that grazes a surface loses no speed along it and picks up no spin
    // from it.
    box.SetFriction(0.0f);
    return object;
}

}  // namespace

// Makes the block that the pool and the spawner are given: a square collider, a number label on a
// child object and a fade-in, all linked into the Block component at the end.
SceneObject& BuildBlockTemplate(platform::Scene& scene) {
    SceneObject& tmpl = scene.CreateTemplate("Block");
    tmpl.SetPosition({0.0f, L::kSpawnY});
    auto& sprite = tmpl.AddComponent<platform::SpriteRenderer>();
    sprite.picture = "BlockTier1";
    // The picture has to be set before its size is read. The width serves for both sides of the
    // collider: a picture as wide as a column (0.8036) gives a side of about 0.771 and a seam of
    // about 0.032, far below the ball's diameter of 0.2.
    const float width = sprite.PictureSize().x;
    tmpl.AddComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    auto& box = tmpl.AddComponent<platform::BoxCollider>(Vec2{width, width} * L::kBlockColliderFraction);
    box.SetLayer(kBlockLayer);
    box.SetFriction(0.0f);
    auto& appear = tmpl.AddComponent<platform::TweenAnimation>();
    appear.kind = platform::TweenAnimationKind::Alpha;
    appear.fromAlpha = 0.0f;
    appear.toAlpha = 1.0f;
    appear.duration = 0.25f;
    // The fade from clear to opaque does not start by itself; it has to be played through the
    // block's _animation pointer.
    appear.autoplay = false;

    SceneObject& labelObject = scene.CreateObject("Label", &tmpl);
    labelObject.SetScale({0.55f, 0.55f});
    auto& label = labelObject.AddComponent<platform::TextLabel>();
    label.sortingOrder = 1;

    auto& block = tmpl.AddComponent<Block>();
    block._renderer = &sprite;
    block.text = &label;
    block._animation = &appear;
    return tmpl;
}

SceneObject& BuildPickupTemplate(platform::Scene& scene) {
    SceneObject& tmpl = scene.CreateTemplate("ExtraBall");
    tmpl.SetPosition({0.0f, L::kSpawnY});
    tmpl.AddComponent<platform::SpriteRenderer>().picture = "PickupRing";
    tmpl.AddComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    auto& circle = tmpl.AddComponent<platform::CircleCollider>(L::kPickupRadius);
    // As a trigger the pickup reports the touch but does not deflect the ball.
    circle.SetTrigger(true);
    circle.SetLayer(kPickupLayer);
    tmpl.AddComponent<ExtraBall>();
    return tmpl;
}

SceneObject& BuildBallTemplate(platform::Scene& scene, ConfigAssets& assets) {
    SceneObject& tmpl = scene.CreateTemplate("Ball");
    tmpl.SetPosition({0.0f, L::kLaunchY});
    auto& sprite = tmpl.AddComponent<platform::SpriteRenderer>();
    sprite.picture = "Ball";
    sprite.sortingOrder = 2;
    auto& body = tmpl.AddComponent<platform::PhysicsBody>(platform::BodyType::Dynamic);
    // At 12 units a second and, say, 60 steps a second, a ball moves 0.2 per step, its own
    // diameter. Bullet mode asks for continuous collision, so that it does not skip through thin
    // or narrow shapes between steps.
    body.SetBullet(true);
    body.SetHoldSpeed(true);
    auto& circle = tmpl.AddComponent<platform::CircleCollider>(L::kBallRadius);
    circle.SetLayer(kBallLayer);
    circle.SetRestitution(1.0f);
    circle.SetFriction(0.0f);
    // Physics engines commonly drop the bounce when the speed into the surface is low. A ball at
    // 12 units a second that meets a wall at 2 degrees has only about 0.42 towards it; a threshold
    // of 0 lets it still bounce instead of sliding along the wall.
    circle.SetRestitutionThreshold(0.0f);
    auto& ball = tmpl.AddComponent<Ball>();
    ball.speed = L::kBallSpeed;
    ball.shotDirection = &assets.GetShotDirection();
    return tmpl;
}

namespace {

// Hands the walls back through the two pointer references, for the spawner, and returns the dead
// line, which the hooks and the HUD need.
SceneObject& BuildBoundaries(platform::Scene& scene, GameSpeed& speed, SceneObject*& wallLeft,
                             SceneObject*& wallRight) {
    const float far = 12.0f;
    // The centre lies half a thickness outside the field: 3.4 - 0.6 puts the inner faces at x =
    // -2.8 and 2.8. The length of 12 reaches from -6 to 6, past the camera's view, so the corners
    // are closed.
    wallLeft = &StaticBox(scene, "WallLeft", {-3.4f, 0.0f}, {1.2f, far}, kWallLayer, false);
    wallRight = &StaticBox(scene, "WallRight", {3.4f, 0.0f}, {1.2f, far}, kWallLayer, false);
    StaticBox(scene, "Ceiling", {0.0f, L::kCeilingY + 0.6f}, {far, 1.2f}, kWallLayer, false);
    // The box is 1.0 thick and centred 0.5 lower, so its top is exactly at kFloorY. A resting ball
    // has its centre at -4.1, just under the launch height of -4.08. The floor is solid but has
    // its own layer, which keeps it out of the aim guide's mask.
    SceneObject& floor =
        StaticBox(scene, "Floor", {0.0f, L::kFloorY - 0.5f}, {far, 1.0f}, kCollectorLayer, false);
    floor.AddComponent<BallCollector>().gameSpeed = &speed;
    SceneObject& floorLine = scene.CreateObject("FloorLine");
    floorLine.SetPosition({0.0f, L::kFloorY});
    floorLine.AddComponent<platform::SpriteRenderer>().picture = "Floor";

    // Both lines are triggers, so balls and blocks pass through them and are not stopped.
    StaticBox(scene, "LastLine", {0.0f, L::kLastLineY}, {far, 0.05f}, kLineLayer, true)
        .AddComponent<LastLine>();
    SceneObject& dead = StaticBox(scene, "DeadLine", {0.0f, L::kDeadLineY}, {far, 0.05f}, kLineLayer, true);
    dead.AddComponent<platform::SpriteRenderer>().picture = "DeadLine";
    dead.AddComponent<DeadLine>();
    return dead;
}

/// Dots enough for the longest path across the field and its stub.
constexpr int kGuideDots = 64;

void BuildAimGuide(platform::Scene& scene, ConfigAssets& assets, ArrowDirection& arrow,
                   SceneObject& launchPoint) {
    SceneObject& object = scene.CreateObject("AimGuide");
    auto& guide = object.AddComponent<AimGuide>();
    guide.arrow = &arrow;
    guide.shotDirection = &assets.GetShotDirection();
    guide.launchPoint = &launchPoint;
    // The same radius as the ball template's collider, so that the guide and the real ball agree
    // on where a contact happens.
    guide.ballRadius = L::kBallRadius;
    // The guide looks for walls, the ceiling and blocks. Pickups, the two lines and the floor are
    // on other layers and do not end its path.
    guide.layerMask = platform::PhysicsLayers::Bit(kWallLayer) | platform::PhysicsLayers::Bit(kBlockLayer);
    for (int i = 0; i < kGuideDots; ++i) {
        SceneObject& dotObject = scene.CreateObject("GuideDot" + std::to_string(i), &object);
        auto& dot = dotObject.AddComponent<platform::SpriteRenderer>();
        dot.picture = "AimDot";
        dot.sortingOrder = 3;
        // The dots are made once and start hidden; the guide has them in order in its list.
        dot.SetEnabled(false);
        guide.dots.push_back(&dot);
    }
    auto& ghost = scene.CreateObject("GuideGhost", &object).AddComponent<platform::SpriteRenderer>();
    ghost.picture = "AimGhost";
    ghost.sortingOrder = 3;
    ghost.SetEnabled(false);
    guide.ghost = &ghost;
}

ArrowDirection& BuildArrow(platform::Scene& scene, ConfigAssets& assets) {
    SceneObject& pivot = scene.CreateObject("Arrow");
    pivot.SetPosition({0.0f, L::kLaunchY});
    SceneObject& spriteObject = scene.CreateObject("ArrowSprite", &pivot);
    auto& sprite = spriteObject.AddComponent<platform::SpriteRenderer>();
    sprite.picture = "Arrow";
    sprite.drawMode = platform::SpriteDrawMode::Stretched;
    // In stretched mode the drawn size comes from this field, so it starts at the picture's own
    // size, read after the picture is set.
    sprite.size = sprite.PictureSize();
    sprite.sortingOrder = 3;
    sprite.SetEnabled(false);
    // The tip stands straight above the pivot at rotation 0, so that direction is (0, 1).
    SceneObject& tip = scene.CreateObject("ArrowTip", &pivot);
    tip.SetLocalPosition({0.0f, 1.0f});
    auto& arrow = pivot.AddComponent<ArrowDirection>();
    arrow.shotDirection = &assets.GetShotDirection();
    arrow.top = &tip;
    arrow._renderer = &sprite;
    return arrow;
}

/// The field knows neither the launcher nor the adverts: what it needs of them is connected here.
void ConnectFieldHooks(BlockManager& grid, BlockSpawner& spawner, DeadLine& deadLine, BallSpawner& launcher) {
    // The count is read at each call, so the grid sees the launcher's current number. The launcher
    // is captured by reference and must outlive the grid's use of the hook; here both sit on the
    // same object.
    grid.launcherBallCount = [&launcher] { return launcher.numberOfBalls; };
    spawner.resumeLauncherBalls = [&launcher](std::int32_t balls) {
        launcher.numberOfBalls = balls;
        // Setting the number does not change the label by itself, so the text is refreshed along
        // with it.
        launcher.UpdateBallText();
    };
    // Looked up when the game ends, as the ad manager of the scene may be made on first use.
    deadLine.gameOverAdvert = [] { AdsManager::Instance()->ShowFullAd(); };
}

}  // namespace

void BuildMainGame(platform::Scene& scene, GameServices& services) {
    ConfigAssets& assets = services.assets;
    GameMode& mode = assets.GetGameMode();
    // The daily flag counts only together with endless mode; a flag left set in another mode seeds
    // nothing and begins no attempt.
    if (mode.mode == Mode::Endless && mode.daily) {
        // The day's lines: the generator starts from the day before anything of the scene draws.
        scene.GetEngine().RandomNumbers().Seed(DailyChallenge::SeedOf(mode.dailyDay));
        // Stored in the shared game mode, the same object that the grid is given below.
        mode.dailyCounted = DailyChallenge::BeginAttempt(mode.dailyDay);
    }
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<platform::Camera>().size = L::kCameraHalfHeight;
    // The game scene can open first (--scene), so it carries an ad manager like every such scene.
    AddAdsManagerObject(scene, assets);
    auto& speed = scene.CreateObject("GameSpeed").AddComponent<GameSpeed>();
    speed.SetAutoSpeedUp(SaveData::IsAutoSpeedUpOn());

    // The templates come before the pool, whose entries point at the first two of them.
    SceneObject& blockTemplate = BuildBlockTemplate(scene);
    SceneObject& pickupTemplate = BuildPickupTemplate(scene);
    SceneObject& ballTemplate = BuildBallTemplate(scene, assets);
    RegisterEffectTemplates();

    // The pool sets up when created, before any enable step needs a block.
    auto& pool = scene.CreateObject("Pool").AddComponent<PoolingSystem>();
    // 70 blocks are enough for ten full lines of seven.
    pool._poolObjects.push_back({PoolID::Block, &blockTemplate, {}, {}, L::kPooledBlocks});
    pool._poolObjects.push_back({PoolID::ExtraBall, &pickupTemplate, {}, {}, L::kPooledPickups});

    SceneObject* wallLeft = nullptr;
    SceneObject* wallRight = nullptr;
    SceneObject& deadLine = BuildBoundaries(scene, speed, wallLeft, wallRight);

    SceneObject& spawnPosition = scene.CreateObject("SpawnPosition");
    spawnPosition.SetPosition({0.0f, L::kSpawnY});
    SceneObject& launchPoint = scene.CreateObject("LaunchPoint");
    launchPoint.SetPosition({0.0f, L::kLaunchY});
    SceneObject& countObject = scene.CreateObject("BallCount");
    countObject.SetPosition({0.0f, -4.6f});
    auto& countLabel = countObject.AddComponent<platform::TextLabel>();
    countLabel.fontSize = 30.0f;
    // Right of the launch point, clear of the figure: the balls of the volley still to leave.
    SceneObject& toLaunchObject = scene.CreateObject(L::kToLaunchName);
    toLaunchObject.SetPosition(launchPoint.Position() + Vec2{0.62f, 0.12f});
    auto& toLaunch = toLaunchObject.AddComponent<platform::TextLabel>();
    toLaunch.fontSize = 30.0f;
    toLaunch.sortingOrder = 4;

    // The arrow is built first, as the argument, since the guide keeps a pointer to it.
    BuildAimGuide(scene, assets, BuildArrow(scene, assets), launchPoint);

    // The grid's enable step must run before the spawner's: it chooses the level's rules.
    SceneObject& managers = scene.CreateObject("GameManager");
    auto& grid = managers.AddComponent<BlockManager>();
    grid.gameMode = &assets.GetGameMode();
    grid.levelDesign = &assets.GetLevelDesign();
    grid.levelGame = &assets.GetEndlessLevel();
    grid.blockSpriteList = &assets.GetBlockSpriteList();
    grid.gameSpeed = &speed;
    auto& spawner = managers.AddComponent<BlockSpawner>();
    spawner.block = blockTemplate.GetComponent<Block>();
    spawner.wallLeft = wallLeft;
    spawner.wallRight = wallRight;
    spawner.SpawnPosition = &spawnPosition;
    auto& launcher = managers.AddComponent<BallSpawner>();
    // The aim guide holds this same object, so the guide and the launcher start from one point.
    launcher.spawnPosition = &launchPoint;
    launcher.ballCountText = &countLabel;
    launcher.ball = &ballTemplate;
    launcher.playerList = &assets.GetPlayerList();
    launcher.toLaunchText = &toLaunch;
    launcher.gameSpeed = &speed;
    // The hooks need the grid, the spawner, the launcher and the dead line, so they are connected
    // once the last of these exists.
    ConnectFieldHooks(grid, spawner, *deadLine.GetComponent<DeadLine>(), launcher);
    managers.AddComponent<BallList>();
    AddFieldFeel(scene, blockTemplate, pickupTemplate, launchPoint, ballTemplate);

    BuildCharacterTemplates(scene, assets);
    BuildHud(scene, assets, deadLine, speed);
}

}  // namespace volley
