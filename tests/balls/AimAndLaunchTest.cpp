// The aim and the volley in a small field of their own: side walls, a ceiling, the floor with the
// ball collector, a launch point with the arrow on it, the game's ball template, the launcher and a
// UI panel across the top of the screen.
//
// The screen is 1280 x 2560 pixels and the camera shows 10 world units of height, so a world unit
// is 256 pixels and the view runs from x -2.5 to 2.5 and from y -5 to 5.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "balls/ArrowDirection.h"
#include "balls/Ball.h"
#include "balls/BallCollector.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UIImage.h"
#include "scenes/GamePlatform.h"
#include "scenes/MainGameScene.h"
#include "support/GameHarness.h"

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;
using namespace volley;

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kFloorTop = -4.2f;

/// What differs between the fields of the tests.
struct FieldOptions {
    Vec2 launchPoint{0.0f, -3.5f};
    std::int32_t numberOfBalls = 10;
    /// The ball template's base speed.
    std::int32_t ballSpeed = MainGameLayout::kBallSpeed;
    /// The selected character's id as the preference store holds it.
    std::int32_t selectedCharacter = 0;
};

/// One ball leaving the launch point, as seen right after the frame in which it left.
struct Launch {
    double time;
    Ball* ball;
    Vec2 position;
    Vec2 velocity;
};

/// The game time of every delivery of the events that the aim and the volley send, and their order.
class EventLog {
public:
    explicit EventLog(platform::Engine& engine) : engine_(engine) {
        EventManager* bus = EventManager::Instance();
        bus->AddListener(EventDelegate<ShootBallEvent>(this, &EventLog::Shot));
        bus->AddListener(EventDelegate<SpawnBallEvent>(this, &EventLog::Spawned));
        bus->AddListener(EventDelegate<FinishSpawnBallEvent>(this, &EventLog::Finished));
    }

    std::vector<double> shots;
    std::vector<double> spawns;
    std::vector<double> finishes;
    std::vector<std::string> order;

private:
    void Shot(const ShootBallEvent&) { Note(shots, "shoot"); }
    void Spawned(const SpawnBallEvent&) { Note(spawns, "spawn"); }
    void Finished(const FinishSpawnBallEvent&) { Note(finishes, "finish"); }
    void Note(std::vector<double>& times, const char* name) {
        times.push_back(engine_.Clock().Now());
        order.emplace_back(name);
    }

    platform::Engine& engine_;
};

class Field {
protected:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 2560;

    void Build(const FieldOptions& options = {}) {
        SaveData::SetCurrentItem(options.selectedCharacter);
        h.Load("VolleyField", [&](platform::Scene& s) { BuildScene(s, options); });
        camera = platform::Camera::Main(h.Scene());
        events.emplace(h.GetEngine());
        h.Step();  // the start steps
        origin = arrowSprite->size;
    }

    // --- The pointer, in screen pixels. Each action is followed by two frames, so that at least
    // one physics step sees it (frames of 1/60 s, steps of 0.02 s). ---
    void Press(Vec2 at) {
        h.GetInput().PointerDown(at.x, at.y);
        Frames(2);
    }
    void Drag(Vec2 at) {
        h.GetInput().PointerMove(at.x, at.y);
        Frames(2);
    }
    void Release(Vec2 at) {
        h.GetInput().PointerUp(at.x, at.y);
        Frames(2);
    }
    /// A bare tap: a press and a release on one point, which aims nothing.
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    /// Aims at `at` with a short drag (the press half way out along the same line from the pivot)
    /// and releases there: a shot.
    void Fire(Vec2 at) {
        Press(Screen(pivot->Position() + (World(at) - pivot->Position()) * 0.5f));
        Drag(at);
        Release(at);
    }

    Vec2 Screen(Vec2 world) const { return camera->WorldToScreen(world); }
    /// The world point that the arrow reads for a screen point.
    Vec2 World(Vec2 screen) const { return camera->ScreenToWorld(screen); }
    /// A screen point `distance` world units straight above the launch point.
    Vec2 Above(float distance) const { return Screen(pivot->Position() + Vec2{0.0f, distance}); }

    /// The screen point one world unit from the pivot at `degrees` from vertical, on the left
    /// (side -1) or right (+1) of it. Up to 90 degrees it is moved outwards by the smallest steps
    /// until the arrow, reading it back through the camera, measures at least `degrees`, so that a
    /// case at a limit is at the limit and not a rounding error short of it.
    Vec2 TouchAt(float degrees, float side) const {
        const float r = degrees * kDegreesToRadians;
        Vec2 at = Screen(pivot->Position() + Vec2{side * std::sin(r), std::cos(r)});
        const float outwards = side * 1e9f;
        for (int i = 0; i < 1000 && degrees <= 90.0f && MeasuredAngle(at) < degrees; ++i) {
            at.x = std::nextafter(at.x, outwards);
        }
        return at;
    }
    float MeasuredAngle(Vec2 screen) const {
        return platform::UnsignedAngle(World(screen) - pivot->Position(), {0.0f, 1.0f});
    }
    /// A point on the UI panel across the top of the screen.
    Vec2 OverPanel(float x) const { return {x, kScreenHeight - 100.0f}; }

    /// Runs frames, noting every ball that leaves (a launch appends to the balls on the field) and
    /// the moment each volley ends.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            const size_t before = list->activeBalls.size();
            const bool wasSpawning = BallSpawner::isSpawning;
            h.Step();
            for (size_t b = before; b < list->activeBalls.size(); ++b) {
                Ball* ball = list->activeBalls[b];
                launches.push_back({h.Now(), ball, ball->Owner().Position(), ball->_rigidbody->Velocity()});
            }
            if (wasSpawning && !BallSpawner::isSpawning) volleyEnds.push_back(h.Now());
        }
    }
    /// Runs frames for `seconds` of game time.
    void Watch(double seconds) {
        const double end = h.Now() + seconds - 1e-9;
        while (h.Now() < end) Frames(1);
    }
    /// Aims at `at` and fires, then runs frames until the volley has ended and the bus has
    /// delivered its end (in the next frame).
    void Shoot(Vec2 at) {
        Fire(at);
        while (BallSpawner::isSpawning) Frames(1);
        Frames(1);
    }

    static void ExpectColor(const SceneObject& object, const Color& expected) {
        const Color c = object.GetComponent<platform::SpriteRenderer>()->color;
        EXPECT_EQ(c, expected) << object.Name();
    }
    const PlayerSetting& Character(int id) {
        return h.Assets().GetPlayerList().list.at(static_cast<size_t>(id));
    }

    testing_support::GameHarness h{kScreenWidth, kScreenHeight};
    platform::Camera* camera = nullptr;
    SceneObject* pivot = nullptr;
    SceneObject* ballTemplate = nullptr;
    ArrowDirection* arrow = nullptr;
    platform::SpriteRenderer* arrowSprite = nullptr;
    BallSpawner* launcher = nullptr;
    BallList* list = nullptr;
    BallCollector* collector = nullptr;
    platform::TextLabel* countLabel = nullptr;
    ShotDirection* shot = nullptr;
    Vec2 origin;
    std::optional<EventLog> events;
    std::vector<Launch> launches;
    std::vector<double> volleyEnds;

private:
    static void StaticBox(platform::Scene& s, const char* name, Vec2 at, Vec2 size, int layer) {
        SceneObject& object = s.CreateObject(name);
        object.SetPosition(at);
        auto& box = object.AddComponent<platform::BoxCollider>(size);
        box.SetLayer(layer);
        box.SetFriction(0.0f);
    }

    void BuildScene(platform::Scene& s, const FieldOptions& options) {
        ConfigAssets& assets = h.Assets();
        shot = &assets.GetShotDirection();
        s.CreateObject("Main Camera").AddComponent<platform::Camera>().size = 5.0f;
        StaticBox(s, "WallLeft", {-3.0f, 0.0f}, {1.0f, 12.0f}, kWallLayer);
        StaticBox(s, "WallRight", {3.0f, 0.0f}, {1.0f, 12.0f}, kWallLayer);
        StaticBox(s, "Ceiling", {0.0f, 5.0f}, {7.0f, 1.0f}, kWallLayer);
        StaticBox(s, "Floor", {0.0f, kFloorTop - 0.5f}, {7.0f, 1.0f}, kCollectorLayer);
        collector = &s.Find("Floor")->AddComponent<BallCollector>();

        ballTemplate = &BuildBallTemplate(s, assets);
        ballTemplate->GetComponent<Ball>()->speed = options.ballSpeed;
        BuildArrow(s, options.launchPoint);
        BuildPanel(s);

        SceneObject& managers = s.CreateObject("GameManager");
        SceneObject& launchPoint = s.CreateObject("LaunchPoint");
        launchPoint.SetPosition(options.launchPoint);
        countLabel = &s.CreateObject("BallCount").AddComponent<platform::TextLabel>();
        launcher = &managers.AddComponent<BallSpawner>();
        launcher->spawnPosition = &launchPoint;
        launcher->numberOfBalls = options.numberOfBalls;
        launcher->ballCountText = countLabel;
        launcher->ball = ballTemplate;
        launcher->playerList = &assets.GetPlayerList();
        list = &managers.AddComponent<BallList>();
        // The collector asks the grid for the game's mode when a turn ends; the grid itself has
        // no part in this field, so its steps stay off.
        auto& grid = managers.AddComponent<BlockManager>();
        grid.gameMode = &assets.GetGameMode();
        grid.SetEnabled(false);
    }

    void BuildArrow(platform::Scene& s, Vec2 at) {
        pivot = &s.CreateObject("Arrow");
        pivot->SetPosition(at);
        SceneObject& spriteObject = s.CreateObject("ArrowSprite", pivot);
        arrowSprite = &spriteObject.AddComponent<platform::SpriteRenderer>();
        arrowSprite->picture = "Arrow";
        arrowSprite->drawMode = platform::SpriteDrawMode::Stretched;
        arrowSprite->size = arrowSprite->PictureSize();
        arrowSprite->SetEnabled(false);
        SceneObject& tip = s.CreateObject("ArrowTip", pivot);
        tip.SetLocalPosition({0.0f, 1.0f});
        arrow = &pivot->AddComponent<ArrowDirection>();
        arrow->shotDirection = shot;
        arrow->top = &tip;
        arrow->_renderer = arrowSprite;
    }

    static void BuildPanel(platform::Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<platform::UICanvas>();
        auto& panel = s.CreateObject("TopPanel", &canvas).AddComponent<platform::UIImage>();
        panel.SetAnchor({0.5f, 1.0f});
        panel.pivot = {0.5f, 1.0f};
        panel.size = {1080.0f, 300.0f};
    }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// The unit vector of an arrow turned by `degrees` (anticlockwise) from straight up.
Vec2 DirectionAt(float degrees) {
    return {-std::sin(degrees * kDegreesToRadians), std::cos(degrees * kDegreesToRadians)};
}

class AimTest : public ::testing::Test, protected Field {};

// --- Aim: direction and angle limits. ---

TEST_F(AimTest, ADragStraightUpShootsStraightUp) {
    Build();
    Press(Above(0.5f));
    EXPECT_TRUE(arrowSprite->IsEnabled());
    Drag(Above(1.5f));
    Drag(Above(3.0f));
    EXPECT_FLOAT_EQ(pivot->Rotation(), 0.0f);
    EXPECT_EQ(shot->direction, (Vec2{0.0f, 1.0f}));
    Release(Above(3.0f));
    EXPECT_FALSE(arrowSprite->IsEnabled());
    EXPECT_EQ(shot->direction, (Vec2{0.0f, 1.0f}));
    ASSERT_EQ(events->shots.size(), 1u);
}

struct AngleCase {
    const char* name;
    float degrees;
    float side;
    bool accepted;
    /// The arrow's rotation when the angle is accepted.
    float rotation;
    /// Whether the release there fires: a finger dragged back below the launch line cancels.
    bool fires = true;
};

class AngleLimitTest : public ::testing::TestWithParam<AngleCase>, protected Field {};

TEST_P(AngleLimitTest, TurnsOnlyStrictlyWithinEightyDegreesOfVertical) {
    const AngleCase& c = GetParam();
    Build();
    // The last accepted angle before the case: 30 degrees to the left.
    Press(TouchAt(30.0f, -1.0f));
    ASSERT_NEAR(pivot->Rotation(), 30.0f, 1e-3f);
    const Vec2 at = TouchAt(c.degrees, c.side);
    ASSERT_NEAR(MeasuredAngle(at), c.degrees, 1e-3f);
    Drag(at);
    const float expected = c.accepted ? c.rotation : 30.0f;
    EXPECT_NEAR(pivot->Rotation(), expected, 1e-3f);
    ExpectNear(shot->direction, DirectionAt(expected));
    // The release shoots along the arrow as it stands, unless the finger is below the launch line.
    Release(at);
    ExpectNear(shot->direction, DirectionAt(expected));
    EXPECT_EQ(events->shots.size(), c.fires ? 1u : 0u);
    EXPECT_FALSE(arrowSprite->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Angles, AngleLimitTest,
                         ::testing::Values(AngleCase{"Right79_9", 79.9f, 1.0f, true, -79.9f},
                                           AngleCase{"Left79_9", 79.9f, -1.0f, true, 79.9f},
                                           AngleCase{"Right45", 45.0f, 1.0f, true, -45.0f},
                                           AngleCase{"Right80", 80.0f, 1.0f, false, 0.0f},
                                           AngleCase{"Left80", 80.0f, -1.0f, false, 0.0f},
                                           AngleCase{"Horizontal", 90.0f, 1.0f, false, 0.0f},
                                           AngleCase{"BelowRight", 135.0f, 1.0f, false, 0.0f, false},
                                           AngleCase{"StraightBelow", 180.0f, 1.0f, false, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SignCase {
    const char* name;
    Vec2 pivot;
    /// The touch in world units.
    Vec2 touch;
    float rotation;
};

class AngleSignTest : public ::testing::TestWithParam<SignCase>, protected Field {};

TEST_P(AngleSignTest, TheSignComesFromTheTouchPointsOwnX) {
    const SignCase& c = GetParam();
    Build({.launchPoint = c.pivot});
    Press(Screen(c.touch));
    EXPECT_NEAR(pivot->Rotation(), c.rotation, 1e-3f);
    ExpectNear(shot->direction, DirectionAt(c.rotation));
}

INSTANTIATE_TEST_SUITE_P(
    Touches, AngleSignTest,
    ::testing::Values(
        // A pivot in the middle: the arrow points at the finger.
        SignCase{"LeftOfACentredPivot", {0.0f, -3.5f}, {-1.0f, -2.5f}, 45.0f},
        SignCase{"RightOfACentredPivot", {0.0f, -3.5f}, {1.0f, -2.5f}, -45.0f},
        // Right of the screen's middle but left of the pivot: it turns right, away from the finger.
        SignCase{"LeftOfAPivotOnTheRight", {1.0f, -3.5f}, {0.5f, -3.0f}, -45.0f},
        // Left of the screen's middle but right of the pivot: it turns left.
        SignCase{"RightOfAPivotOnTheLeft", {-1.0f, -3.5f}, {-0.5f, -3.0f}, 45.0f},
        // At x = 0 exactly the angle stays positive.
        SignCase{"OnTheMiddleRightOfThePivot", {-1.0f, -3.5f}, {0.0f, -2.5f}, 45.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Aim: the arrow's stretch. ---

struct StretchCase {
    const char* name;
    /// Gestures one after the other: the heights of a press and its drags, released where it ends
    /// (x stays at the pivot's).
    std::vector<std::vector<float>> gestures;
    /// The arrow's height at the end, less its base height.
    float growth;
};

class ArrowStretchTest : public ::testing::TestWithParam<StretchCase>, protected Field {};

TEST_P(ArrowStretchTest, TheHeightFollowsTheFingersVerticalMovement) {
    const StretchCase& c = GetParam();
    // No balls: a release starts no volley, so the next press is not paused.
    Build({.numberOfBalls = 0});
    for (size_t g = 0; g < c.gestures.size(); ++g) {
        const std::vector<float>& heights = c.gestures[g];
        auto at = [&](float y) { return Screen({pivot->Position().x, y}); };
        Press(at(heights.front()));
        for (size_t i = 1; i < heights.size(); ++i) Drag(at(heights[i]));
        if (g + 1 < c.gestures.size()) Release(at(heights.back()));
    }
    EXPECT_NEAR(arrowSprite->size.y, origin.y + c.growth, 1e-4f);
    EXPECT_FLOAT_EQ(arrowSprite->size.x, origin.x);
}

// The launch point is at y -3.5; the last held position starts at (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Drags, ArrowStretchTest,
    ::testing::Values(StretchCase{"UpByOneUnitInFourSteps", {{-2.5f, -2.25f, -2.0f, -1.75f, -1.5f}}, 1.0f},
                      StretchCase{"BackDownStopsWithinAStepOfTheBaseSize",
                                  {{-2.5f, -2.0f, -1.5f, -1.9f, -2.3f, -2.7f, -3.1f, -3.4f}},
                                  -0.2f},
                      StretchCase{"OneLongStepEndsFarBelowTheBaseSize", {{-2.5f, -2.4f, -3.4f}}, -0.9f},
                      StretchCase{"TheFirstPressMeasuresFromTheOrigin", {{1.0f}}, 1.0f},
                      StretchCase{"APressAboveTheLastHeldPointStartsLonger", {{-2.5f, -1.5f}, {-0.8f}}, 0.7f},
                      StretchCase{"APressBelowItStartsAtTheBaseSize", {{-2.5f, -1.5f}, {-2.0f}}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Aim: pauses and stops. ---

struct PauseCase {
    const char* name;
    bool duringVolley;
};

class AimPauseTest : public ::testing::TestWithParam<PauseCase>, protected Field {};

TEST_P(AimPauseTest, PressDragAndReleaseAreIgnored) {
    const PauseCase& c = GetParam();
    Build();
    // A first shot at 30 degrees to the left starts a volley of 10 balls (1 s).
    Fire(TouchAt(30.0f, -1.0f));
    ASSERT_EQ(events->shots.size(), 1u);
    ASSERT_TRUE(BallSpawner::isSpawning);
    if (!c.duringVolley) {
        ASSERT_TRUE(h.StepUntil([] { return !BallSpawner::isSpawning; }, 2.0));
    }
    const Vec2 press = c.duringVolley ? TouchAt(10.0f, 1.0f) : OverPanel(900.0f);
    const Vec2 drag = c.duringVolley ? TouchAt(60.0f, 1.0f) : OverPanel(1100.0f);
    ASSERT_EQ(platform::UIElementQuery::Any(h.Scene(), press), !c.duringVolley);
    ASSERT_EQ(platform::UIElementQuery::Any(h.Scene(), drag), !c.duringVolley);
    const Vec2 sizeBefore = arrowSprite->size;

    Press(press);
    Drag(drag);
    Drag(Vec2{drag.x - 200.0f, drag.y});
    Release(Vec2{drag.x - 200.0f, drag.y});
    ASSERT_EQ(BallSpawner::isSpawning, c.duringVolley);

    EXPECT_FALSE(arrowSprite->IsEnabled());
    EXPECT_NEAR(pivot->Rotation(), 30.0f, 1e-3f);
    ExpectNear(shot->direction, DirectionAt(30.0f));
    EXPECT_EQ(arrowSprite->size, sizeBefore);
    EXPECT_EQ(events->shots.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pauses, AimPauseTest,
                         ::testing::Values(PauseCase{"OverAUIElement", false},
                                           PauseCase{"WhileAVolleyIsLaunching", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimTest, AReleaseOverTheUILeavesTheArrowShownAndTheNextReleaseFires) {
    Build();
    Press(TouchAt(20.0f, 1.0f));
    Drag(OverPanel(640.0f));
    Release(OverPanel(640.0f));
    EXPECT_TRUE(arrowSprite->IsEnabled());
    EXPECT_TRUE(events->shots.empty());
    Fire(TouchAt(20.0f, 1.0f));
    EXPECT_FALSE(arrowSprite->IsEnabled());
    EXPECT_EQ(events->shots.size(), 1u);
}

TEST_F(AimTest, APressThatBeganOnTheUIIsNotAShotWhenTheUIGoesBeforeItsRelease) {
    Build();
    // As a popup hidden by its own close button: the press begins on it, the popup goes, and the
    // finger comes up over the field.
    Press(OverPanel(640.0f));
    h.Scene().Find("TopPanel")->SetActive(false);
    Drag(TouchAt(20.0f, 1.0f));
    Release(TouchAt(20.0f, 1.0f));
    EXPECT_TRUE(events->shots.empty());
    EXPECT_FALSE(arrowSprite->IsEnabled());
    // The next press on the field is the player's own and fires.
    Fire(TouchAt(20.0f, 1.0f));
    EXPECT_EQ(events->shots.size(), 1u);
}

/// A control tapped and, on the very next frame, a drag begun on the field, each edge in a frame of
/// its own as a quick finger (or the bot) makes them; the case shifts the start by 0 to 5 frames,
/// so that the tap's release falls once in every place of the frames' pattern against the physics
/// steps (some frames run none).
class AimAfterATapTest : public ::testing::TestWithParam<int>, protected Field {};

TEST_P(AimAfterATapTest, TheDragFiresOnceAtItsOwnReleaseInItsOwnDirection) {
    Build();
    Frames(GetParam());
    platform::Input& input = h.GetInput();
    input.PointerDown(OverPanel(640.0f).x, OverPanel(640.0f).y);
    Frames(1);
    input.PointerUp(OverPanel(640.0f).x, OverPanel(640.0f).y);
    Frames(1);
    const Vec2 aim = TouchAt(30.0f, -1.0f);
    // The drag begins half way out along its line, so that its release is an aim and no tap.
    const Vec2 start = Screen(pivot->Position() + (World(aim) - pivot->Position()) * 0.5f);
    input.PointerDown(start.x, start.y);
    Frames(1);
    input.PointerMove(aim.x, aim.y);
    Frames(3);
    EXPECT_TRUE(events->shots.empty()) << "the tap's release fired the drag";
    input.PointerUp(aim.x, aim.y);
    Frames(2);
    ASSERT_EQ(events->shots.size(), 1u);
    ExpectNear(shot->direction, DirectionAt(30.0f), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameShifts, AimAfterATapTest, ::testing::Range(0, 6));

// --- Aim: a release that is no aim fires nothing. ---

struct CancelCase {
    const char* name;
    /// The gesture, in world units from the pivot: where it presses, the points it drags through,
    /// where it releases.
    Vec2 press;
    std::vector<Vec2> drags;
    Vec2 release;
    bool fires;
};

class AimCancelTest : public ::testing::TestWithParam<CancelCase>, protected Field {};

TEST_P(AimCancelTest, OnlyADeliberateDragAboveTheLaunchLineFires) {
    const CancelCase& c = GetParam();
    Build();
    const Vec2 base = pivot->Position();
    Press(Screen(base + c.press));
    ASSERT_TRUE(arrowSprite->IsEnabled());
    ASSERT_TRUE(arrow->IsAiming());
    for (const Vec2 at : c.drags) Drag(Screen(base + at));
    Release(Screen(base + c.release));
    EXPECT_EQ(events->shots.size(), c.fires ? 1u : 0u);
    EXPECT_FALSE(arrowSprite->IsEnabled()) << "the arrow hides either way";
    EXPECT_FALSE(arrow->IsAiming());
    EXPECT_EQ(h.LogLines().Count("shot cancelled"), c.fires ? 0 : 1);
    EXPECT_TRUE(list->activeBalls.empty() != c.fires);
    if (c.fires) return;
    // A cancel leaves the aim ready: the next drag fires.
    Fire(TouchAt(20.0f, 1.0f));
    EXPECT_EQ(events->shots.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, AimCancelTest,
    ::testing::Values(
        CancelCase{"ABareTap", {0.3f, 1.5f}, {}, {0.3f, 1.5f}, false},
        CancelCase{
            "AShakeWithinTheTapDistance", {0.3f, 1.5f}, {{0.4f, 1.6f}, {0.2f, 1.4f}}, {0.45f, 1.6f}, false},
        CancelCase{"FarOutAndBackToThePress", {0.3f, 1.5f}, {{0.3f, 3.0f}}, {0.35f, 1.5f}, false},
        CancelCase{"DraggedBackBelowTheLaunchLine",
                   {0.3f, 1.5f},
                   {{0.3f, 2.5f}, {0.5f, -0.4f}},
                   {0.5f, -0.4f},
                   false},
        CancelCase{"ADragJustOverTheTapDistance", {0.0f, 1.5f}, {}, {0.0f, 1.85f}, true},
        CancelCase{"ADragOutAndUp", {0.3f, 1.0f}, {{0.6f, 2.0f}}, {0.9f, 3.0f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

class AimStopTest : public ::testing::TestWithParam<bool>, protected Field {};

TEST_P(AimStopTest, TheEndOfTheGameStopsAimingForTheRestOfTheScene) {
    const bool gameOver = GetParam();
    Build();
    if (gameOver) {
        EventManager::Instance()->QueueEvent(GameOverEvent{});
    } else {
        EventManager::Instance()->QueueEvent(FinishLevel(3));
    }
    h.Step();
    EXPECT_EQ(h.LogLines().Count("gameover"), 1);
    Press(TouchAt(20.0f, 1.0f));
    Drag(TouchAt(40.0f, 1.0f));
    Release(TouchAt(40.0f, 1.0f));
    EXPECT_FALSE(arrowSprite->IsEnabled());
    EXPECT_FLOAT_EQ(pivot->Rotation(), 0.0f);
    EXPECT_TRUE(events->shots.empty());
    EXPECT_TRUE(list->activeBalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, AimStopTest, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "GameOver" : "FinishLevel");
});

// --- The volley. ---

class VolleyTest : public ::testing::TestWithParam<float>, protected Field {};

TEST_P(VolleyTest, TenBallsLeaveATenthOfASecondApartInGameTime) {
    Build({.numberOfBalls = 10});
    h.SetSpeed(GetParam());
    Shoot(Above(2.0f));

    ASSERT_EQ(launches.size(), 10u);
    for (size_t i = 0; i < launches.size(); ++i) {
        SCOPED_TRACE("ball " + std::to_string(i));
        EXPECT_NEAR(launches[i].time - launches[0].time, 0.1 * static_cast<double>(i), 1e-6);
        ExpectNear(launches[i].position, {0.0f, -3.5f}, 1e-6f);
        ExpectNear(launches[i].velocity, {0.0f, 12.0f});
    }
    ASSERT_EQ(volleyEnds.size(), 1u);
    EXPECT_NEAR(volleyEnds[0] - launches[0].time, 1.0, 1e-6);
    std::vector<std::string> expected(10, "spawn");
    expected.insert(expected.begin(), "shoot");
    expected.emplace_back("finish");
    EXPECT_EQ(events->order, expected);
    // Ten copies of the template, each on the field once.
    EXPECT_EQ(h.Scene().FindComponents<Ball>().size(), 10u);
    std::vector<Ball*> distinct = list->activeBalls;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, VolleyTest, ::testing::Values(1.0f, 3.0f), [](const auto& info) {
    return "Speed" + std::to_string(static_cast<int>(info.param));
});

TEST_F(AimTest, APickupDuringAVolleyCountsFromTheNextOne) {
    // Character 3 has a ball bonus of 2: a pickup gives 3 balls.
    Build({.numberOfBalls = 10, .selectedCharacter = 3});
    EXPECT_EQ(countLabel->text, "Total Balls : 10");
    Fire(Above(2.0f));
    ASSERT_TRUE(BallSpawner::isSpawning);
    EventManager::Instance()->QueueEvent(GetExtraBallEvent{});
    h.Step();
    EXPECT_EQ(launcher->numberOfBalls, 13);
    EXPECT_EQ(countLabel->text, "Total Balls : 13");
    while (BallSpawner::isSpawning) Frames(1);
    Watch(0.2);
    EXPECT_EQ(launches.size(), 10u);
    EXPECT_EQ(events->spawns.size(), 10u);

    while (!list->activeBalls.empty()) collector->Collect(*list->activeBalls.front());
    launches.clear();
    Shoot(Above(2.0f));
    EXPECT_EQ(launches.size(), 13u);
}

TEST_F(AimTest, AReleaseWhileBallsAreOnTheFieldLaunchesNothing) {
    Build({.numberOfBalls = 3});
    Shoot(Above(2.0f));
    ASSERT_EQ(list->activeBalls.size(), 3u);
    Fire(TouchAt(30.0f, 1.0f));
    Watch(0.5);
    EXPECT_EQ(events->shots.size(), 2u);
    EXPECT_EQ(events->spawns.size(), 3u);
    EXPECT_EQ(list->activeBalls.size(), 3u);
}

struct BackEarlyCase {
    const char* name;
    /// Every ball is taken back as soon as it has left (else only the first).
    bool everyBall;
};

class VolleyBackEarlyTest : public ::testing::TestWithParam<BackEarlyCase>, protected Field {};

TEST_P(VolleyBackEarlyTest, AFieldEmptyWhileTheVolleyLeavesEndsNoTurnTheLastBallDoes) {
    Build({.numberOfBalls = 5});
    Fire(Above(2.0f));
    ASSERT_TRUE(BallSpawner::isSpawning);
    ASSERT_EQ(list->activeBalls.size(), 1u);
    // Back before the next one leaves, as a ball that meets a block just over the launch point.
    collector->Collect(*list->activeBalls.front());
    EXPECT_EQ(collector->TurnsEnded(), 0) << "four balls are still to leave";
    while (BallSpawner::isSpawning) {
        Frames(1);
        if (GetParam().everyBall && !list->activeBalls.empty())
            collector->Collect(*list->activeBalls.front());
        EXPECT_EQ(collector->TurnsEnded(), 0);
    }
    Frames(2);  // the volley's end is delivered
    if (!GetParam().everyBall) {
        EXPECT_EQ(collector->TurnsEnded(), 0);
        while (!list->activeBalls.empty()) collector->Collect(*list->activeBalls.front());
    }
    Frames(2);
    EXPECT_EQ(collector->TurnsEnded(), 1) << "one turn, ended by the volley's last ball";
    EXPECT_EQ(events->spawns.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Returns, VolleyBackEarlyTest,
                         ::testing::Values(BackEarlyCase{"TheFirstBall", false},
                                           BackEarlyCase{"EveryBall", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimTest, NoBallsMeansTheVolleyEndsAtOnce) {
    Build({.numberOfBalls = 0});
    Fire(Above(2.0f));
    EXPECT_FALSE(BallSpawner::isSpawning);
    EXPECT_EQ(events->finishes.size(), 1u);
    EXPECT_TRUE(events->spawns.empty());
    EXPECT_TRUE(list->activeBalls.empty());
}

// --- The ball count at the 32-bit limit: a resumed game may carry the largest count there is. ---

constexpr std::int32_t kMostBalls = std::numeric_limits<std::int32_t>::max();

struct BallCountCase {
    const char* name;
    std::int32_t before;
    /// The selected character (ball bonuses 0, 1, 1, 2) for a pickup.
    std::int32_t character;
    /// Balls of the advert's reward; 0: a pickup is collected instead.
    std::int32_t reward;
    std::int32_t after;
};

class BallCountTest : public ::testing::TestWithParam<BallCountCase>, protected Field {};

TEST_P(BallCountTest, AdditionsStopAtTheLargestCount) {
    const BallCountCase& c = GetParam();
    Build({.numberOfBalls = c.before, .selectedCharacter = c.character});
    if (c.reward != 0) {
        launcher->AddMoreBall(c.reward);
    } else {
        EventManager::Instance()->QueueEvent(GetExtraBallEvent{});
        h.Step();
    }
    EXPECT_EQ(launcher->numberOfBalls, c.after);
    EXPECT_EQ(countLabel->text, "Total Balls : " + std::to_string(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BallCountTest,
    ::testing::Values(BallCountCase{"PickupAtTheLimit", kMostBalls, 0, 0, kMostBalls},
                      BallCountCase{"PickupOneBelow", kMostBalls - 1, 0, 0, kMostBalls},
                      BallCountCase{"BonusPickupOneBelow", kMostBalls - 1, 3, 0, kMostBalls},
                      BallCountCase{"BonusPickupThatJustFits", kMostBalls - 3, 3, 0, kMostBalls},
                      BallCountCase{"BonusPickupBelowTheLimit", kMostBalls - 4, 3, 0, kMostBalls - 1},
                      BallCountCase{"RewardAtTheLimit", kMostBalls, 0, 1, kMostBalls},
                      BallCountCase{"RewardOneBelow", kMostBalls - 1, 0, 1, kMostBalls},
                      BallCountCase{"LargestRewardOnAFewBalls", 10, 0, kMostBalls, kMostBalls},
                      BallCountCase{"LargeRewardOnALargeCount", 2000000000, 0, 2000000000, kMostBalls}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaunchCase {
    const char* name;
    std::int32_t character;
    std::int32_t ballSpeed;
    /// Degrees from vertical of the aim, anticlockwise.
    float aim;
    Vec2 velocity;
};

class LaunchVelocityTest : public ::testing::TestWithParam<LaunchCase>, protected Field {};

TEST_P(LaunchVelocityTest, EveryBallLeavesAlongTheArrowAtTheRaisedSpeed) {
    const LaunchCase& c = GetParam();
    Build({.numberOfBalls = 3, .ballSpeed = c.ballSpeed, .selectedCharacter = c.character});
    Shoot(c.aim == 0.0f ? Above(2.0f) : TouchAt(std::fabs(c.aim), c.aim > 0.0f ? -1.0f : 1.0f));
    ASSERT_EQ(launches.size(), 3u);
    for (const Launch& launch : launches) {
        ExpectNear(launch.velocity, c.velocity, 1e-3f);
        EXPECT_FLOAT_EQ(launch.ball->playerSpeed, Character(c.character).ballSpeedBonus);
    }
}

// Characters' speed bonuses (assets/config/PlayerList.json): 0, 0.1, 0.25, 0.5.
INSTANTIATE_TEST_SUITE_P(
    Characters, LaunchVelocityTest,
    ::testing::Values(LaunchCase{"Speed10Bonus0_5", 3, 10, 0.0f, {0.0f, 15.0f}},
                      LaunchCase{"Speed10NoBonus", 0, 10, 0.0f, {0.0f, 10.0f}},
                      LaunchCase{"Speed12Bonus0_25", 2, 12, 0.0f, {0.0f, 15.0f}},
                      LaunchCase{"Speed10Bonus0_1At45Left", 1, 10, 45.0f, {-7.7781746f, 7.7781746f}},
                      LaunchCase{"Speed20Bonus0_5At60Right", 3, 20, -60.0f, {25.980762f, 15.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Reuse and colour. ---

struct RestCase {
    const char* name;
    platform::PhysicsWorld::Solver solver;
    /// Whether a landed ball is parked whole (its object left on) rather than switched off.
    bool parked;
};

class BallRestTest : public ::testing::TestWithParam<RestCase>, protected Field {};

TEST_P(BallRestTest, ALandedBallIsNeitherDrawnNorMovedAndLeavesAgainShownFromTheLaunchPoint) {
    auto* physics = h.GetEngine().Get<platform::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    physics->SetSolver(GetParam().solver);
    Build({.numberOfBalls = 3});
    Shoot(TouchAt(20.0f, 1.0f));
    for (int i = 0; i < 600 && !list->activeBalls.empty(); ++i) Frames(1);
    ASSERT_TRUE(list->activeBalls.empty()) << "every ball landed";
    const std::vector<Ball*> rested = list->pool;
    ASSERT_EQ(rested.size(), 3u);
    std::vector<Vec2> restedAt;
    for (Ball* ball : rested) {
        EXPECT_TRUE(ball->IsResting());
        EXPECT_EQ(ball->Owner().ActiveSelf(), GetParam().parked);
        EXPECT_EQ(ball->_rigidbody->IsParked(), GetParam().parked);
        const auto* look = ball->Owner().GetComponent<platform::SpriteRenderer>();
        EXPECT_FALSE(look->IsLive() && look->shown) << "not drawn";
        restedAt.push_back(ball->Owner().Position());
    }
    Watch(0.5);
    for (size_t i = 0; i < rested.size(); ++i) EXPECT_EQ(rested[i]->Owner().Position(), restedAt[i]);

    launches.clear();
    Shoot(Above(2.0f));
    ASSERT_EQ(launches.size(), 3u);
    for (const Launch& launch : launches) {
        EXPECT_NE(std::find(rested.begin(), rested.end(), launch.ball), rested.end()) << "reused";
        EXPECT_FALSE(launch.ball->IsResting());
        EXPECT_FALSE(launch.ball->_rigidbody->IsParked());
        const auto* look = launch.ball->Owner().GetComponent<platform::SpriteRenderer>();
        EXPECT_TRUE(look->IsLive() && look->shown) << "drawn";
        ExpectNear(launch.position, {0.0f, -3.5f}, 1e-6f);
        ExpectNear(launch.velocity, {0.0f, 12.0f});
    }
    // In flight from the launch point: each is higher than it left, whatever its solver.
    Frames(2);
    for (const Launch& launch : launches) EXPECT_GT(launch.ball->Owner().Position().y, -3.5f);
}

INSTANTIATE_TEST_SUITE_P(Solvers, BallRestTest,
                         ::testing::Values(RestCase{"BallSolver", platform::PhysicsWorld::Solver::Balls,
                                                    true},
                                           RestCase{"Box2D", platform::PhysicsWorld::Solver::Box2D, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimTest, BallsAtRestAreReusedFirstInTheOrderCollected) {
    Build({.numberOfBalls = 5});
    Shoot(Above(2.0f));
    ASSERT_EQ(list->activeBalls.size(), 5u);
    const std::vector<Ball*> first = list->activeBalls;
    // Collected out of launch order while they are still in flight.
    const std::vector<Ball*> collected{first[3], first[0], first[4], first[1], first[2]};
    for (Ball* ball : collected) collector->Collect(*ball);
    ASSERT_EQ(list->pool, collected);
    for (Ball* ball : first) EXPECT_TRUE(ball->IsResting());

    launcher->AddMoreBall(2);
    launches.clear();
    Shoot(TouchAt(30.0f, -1.0f));
    ASSERT_EQ(list->activeBalls.size(), 7u);
    EXPECT_TRUE(list->pool.empty());
    const std::vector<Ball*> reused(list->activeBalls.begin(), list->activeBalls.begin() + 5);
    EXPECT_EQ(reused, collected);
    for (size_t i = 5; i < 7; ++i) {
        EXPECT_EQ(std::find(first.begin(), first.end(), list->activeBalls[i]), first.end()) << "ball " << i;
    }
    EXPECT_NE(list->activeBalls[5], list->activeBalls[6]);
    EXPECT_EQ(h.Scene().FindComponents<Ball>().size(), 7u);
    // A reused ball leaves like a new one: from the launch point, along the new aim.
    ASSERT_EQ(launches.size(), 7u);
    for (const Launch& launch : launches) {
        ExpectNear(launch.position, {0.0f, -3.5f}, 1e-6f);
        ExpectNear(launch.velocity, DirectionAt(30.0f) * 12.0f, 1e-3f);
    }
}

TEST_F(AimTest, ANewCharacterRecoloursEveryBallAndTheTemplate) {
    Build({.numberOfBalls = 3, .selectedCharacter = 1});
    ExpectColor(*ballTemplate, Character(1).ballColor);
    Shoot(Above(2.0f));
    for (Ball* ball : list->activeBalls) ExpectColor(ball->Owner(), Character(1).ballColor);
    collector->Collect(*list->activeBalls[1]);
    ASSERT_EQ(list->activeBalls.size(), 2u);
    ASSERT_EQ(list->pool.size(), 1u);

    SaveData::SetCurrentItem(3);
    EventManager::Instance()->QueueEvent(SkinChangeEvent{});
    h.Step();
    const Color colour = Character(3).ballColor;
    for (Ball* ball : list->activeBalls) ExpectColor(ball->Owner(), colour);
    ExpectColor(list->pool[0]->Owner(), colour);
    ExpectColor(*ballTemplate, colour);

    // Later copies are born with the new colour.
    while (!list->activeBalls.empty()) collector->Collect(*list->activeBalls.front());
    launcher->AddMoreBall(2);
    launches.clear();
    Shoot(Above(2.0f));
    ASSERT_EQ(list->activeBalls.size(), 5u);
    for (Ball* ball : list->activeBalls) ExpectColor(ball->Owner(), colour);
}

// --- The selected character read from the store. ---

struct SelectionCase {
    const char* name;
    std::int32_t stored;
    int character;
    int logLines;
};

class SelectedCharacterTest : public ::testing::TestWithParam<SelectionCase>, protected Field {};

TEST_P(SelectedCharacterTest, AnIdOutsideTheListReadsAsCharacterZero) {
    const SelectionCase& c = GetParam();
    Build({.selectedCharacter = c.stored});
    EXPECT_EQ(launcher->playerSelected, &Character(c.character));
    ExpectColor(*ballTemplate, Character(c.character).ballColor);
    const std::string line =
        "selected character " + std::to_string(c.stored) + " is not in the character list, using character 0";
    EXPECT_EQ(h.LogLines().Count(line), c.logLines);
    // Each read is one line: a changed setting reads again.
    EventManager::Instance()->QueueEvent(ChangeSettingEvent{});
    h.Step();
    EXPECT_EQ(launcher->playerSelected, &Character(c.character));
    EXPECT_EQ(h.LogLines().Count(line), 2 * c.logLines);
}

INSTANTIATE_TEST_SUITE_P(Stored, SelectedCharacterTest,
                         ::testing::Values(SelectionCase{"First", 0, 0, 0}, SelectionCase{"Last", 3, 3, 0},
                                           SelectionCase{"OnePastTheEnd", 4, 0, 1},
                                           SelectionCase{"FarPastTheEnd", 2147483647, 0, 1},
                                           SelectionCase{"Negative", -1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
