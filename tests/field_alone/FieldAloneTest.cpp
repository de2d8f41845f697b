// The field built and played with nothing above it: no launcher, no adverts, no screens. This
// program links the field's own library and what it stands on, so an include of a folder above the
// field (balls/, ads/) fails its build; the hooks the field declares are connected by the test, as
// the game scene connects them in the game.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "core/EventManager.h"
#include "core/PoolingSystem.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "field/DeadLine.h"
#include "field/ExtraBall.h"
#include "persistence/ConfigAssets.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using platform::SceneObject;
using platform::Vec2;
using volley::BlockManager;
using volley::BlockSpawner;

// Builds a small field scene by hand and plays it through turns, a lost game and a save with its
// resume. The fixture's constructor prepares the data folder, the store and the engine services,
// while Build runs on each scene load and wires the grid, spawner, walls and dead line to the
// shared configuration. Callbacks in the scene write what they see into a record that the tests
// read afterwards. Loading a second time within one test keeps the folder and the store, which is
// how a resume is played.
const std::filesystem::path kAssets = VOLLEY_ASSETS_DIR;
constexpr float kSpawnY = 3.45f;
constexpr float kDeadLineY = -3.6f;
// Blocks and pickups share this layer. Walls and the dead line have their own, so that pair alone
// can be told to ignore each other.
constexpr int kBlockLayer = 2;
constexpr int kWallLayer = 4;
constexpr int kLineLayer = 6;

// A file that cannot be opened gives an empty string and no error here, so a wrong path only shows
// in whatever uses the text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// What the hooks saw, in the order they were called.
struct HookCalls {
    int adverts = 0;
    /// Whether the grid had already heard of the game over when the advert was asked for.
    bool gridOverAtAdvert = false;
    /// The counts given to the launcher, with the lines the grid held at that moment.
    std::vector<std::pair<std::int32_t, int>> resumes;
};

class FieldAloneTest : public ::testing::Test {
protected:
    // The folder override comes before anything is saved, and the store is opened in that same
    // temporary folder, so a test leaves the real data alone. The members, harness included, are
    // already built when this body runs.
    FieldAloneTest() : assets(kAssets / "config") {
        platform::DataFolder::SetOverride(dataDir.Path());
        platform::PackagedResources::SetRoot(kAssets);
        store.emplace(dataDir / platform::Preferences::kFileName);
        volley::SaveData::UseStore(&*store);
        platform::Engine& engine = harness.GetEngine();
        platform::Screen::Install(engine).SetSize(1080, 1920);
        // The walls stand across the dead line, as in the game, and must not end the game.
        engine.AddSubsystem(std::make_unique<platform::PhysicsWorld>())
            .SetLayersCollide(kWallLayer, kLineLayer, false);
        platform::Tweens::Install(engine);
        // Must be done before the scene loads, because the block template takes its collider size
        // from the picture.
        platform::PictureLibrary::Install(engine).LoadJson(ReadFile(kAssets / "pictures.json"),
                                                           "pictures.json");
        assets.GetGameMode().mode = volley::Mode::Endless;
        // Only registers the scene. Build runs at load time and reads the fixture's fields then,
        // so a test can still change them first.
        harness.AddScene("Field", [this](platform::Scene& scene) { Build(scene); });
    }

    // The engine quits while the store and folder are still in place. Only then are the global
    // pointer and override cleared, so the next test does not inherit a pointer to a destroyed
    // store.
    ~FieldAloneTest() override {
        harness.GetEngine().Quit();
        volley::SaveData::UseStore(nullptr);
        platform::DataFolder::SetOverride({});
    }

    // The step after the load lets the field start up: a test that calls this finds the first
    // line, or the resumed ones, already in the grid.
    void Load() {
        harness.GetEngine().LoadScene("Field");
        harness.Step();
    }

    // Use only after Load, since Build is what adds the BlockManager.
    BlockManager& Grid() { return *BlockManager::Instance(); }

    // The trigger flag also picks the layer: a trigger goes on the dead line's layer, a solid box
    // on the walls' layer.
    SceneObject& StaticBox(platform::Scene& scene, const char* name, Vec2 at, Vec2 size, bool trigger) {
        SceneObject& object = scene.CreateObject(name);
        object.SetPosition(at);
        auto& box = object.AddComponent<platform::BoxCollider>(size);
        box.SetLayer(trigger ? kLineLayer : kWallLayer);
        box.SetTrigger(trigger);
        return object;
    }

    SceneObject& BlockTemplate(platform::Scene& scene) {
        SceneObject& tmpl = scene.CreateTemplate("Block");
        auto& sprite = tmpl.AddComponent<platform::SpriteRenderer>();
        sprite.picture = "BlockTier1";
        tmpl.AddComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
        // Slightly smaller than the picture, so neighbouring blocks keep a narrow gap between
        // their colliders: a picture 1.0 wide gets a box of 0.96.
        tmpl.AddComponent<platform::BoxCollider>(sprite.PictureSize() * 0.96f).SetLayer(kBlockLayer);
        auto& appear = tmpl.AddComponent<platform::TweenAnimation>();
        appear.autoplay = false;
        auto& label = scene.CreateObject("Label", &tmpl).AddComponent<platform::TextLabel>();
        auto& block = tmpl.AddComponent<volley::Block>();
        block._renderer = &sprite;
        block.text = &label;
        block._animation = &appear;
        return tmpl;
    }

    SceneObject& PickupTemplate(platform::Scene& scene) {
        SceneObject& tmpl = scene.CreateTemplate("ExtraBall");
        tmpl.AddComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
        auto& circle = tmpl.AddComponent<platform::CircleCollider>(0.23f);
        // A trigger reports contact without pushing back, so a ball can collect the pickup without
        // bouncing off it.
        circle.SetTrigger(true);
        circle.SetLayer(kBlockLayer);
        tmpl.AddComponent<volley::ExtraBall>();
        return tmpl;
    }

    // The templates come first because the pool and the spawner hold pointers to them, and the
    // walls and spawn position must exist before the spawner is given their addresses.
    void Build(platform::Scene& scene) {
        scene.CreateObject("Main Camera").AddComponent<platform::Camera>().size = 5.0f;
        SceneObject& block = BlockTemplate(scene);
        auto& pool = scene.CreateObject("Pool").AddComponent<volley::PoolingSystem>();
        pool._poolObjects.push_back({volley::PoolID::Block, &block, {}, {}, 70});
        pool._poolObjects.push_back({volley::PoolID::ExtraBall, &PickupTemplate(scene), {}, {}, 12});
        SceneObject& wallLeft = StaticBox(scene, "WallLeft", {-3.4f, 0.0f}, {1.2f, 24.0f}, false);
        SceneObject& wallRight = StaticBox(scene, "WallRight", {3.4f, 0.0f}, {1.2f, 24.0f}, false);
        auto& dead = StaticBox(scene, "DeadLine", {0.0f, kDeadLineY}, {24.0f, 0.05f}, true)
                         .AddComponent<volley::DeadLine>();
        SceneObject& spawnPosition = scene.CreateObject("SpawnPosition");
        spawnPosition.SetPosition({0.0f, kSpawnY});

        SceneObject& managers = scene.CreateObject("GameManager");
        auto& grid = managers.AddComponent<BlockManager>();
        grid.gameMode = &assets.GetGameMode();
        grid.levelDesign = &assets.GetLevelDesign();
        grid.levelGame = &assets.GetEndlessLevel();
        grid.blockSpriteList = &assets.GetBlockSpriteList();
        auto& spawner = managers.AddComponent<BlockSpawner>();
        spawner.block = block.GetComponent<volley::Block>();
        spawner.wallLeft = &wallLeft;
        spawner.wallRight = &wallRight;
        spawner.SpawnPosition = &spawnPosition;

        // Leaving here keeps all three callbacks empty, which is the state the test without hooks
        // needs.
        if (!connectHooks) return;
        dead.gameOverAdvert = [this] {
            ++calls.adverts;
            // Read inside the callback, since the flag may have changed by the time the test
            // looks.
            calls.gridOverAtAdvert = Grid().isGameOver;
        };
        // Reads the field at each call, so a count set after Load still reaches the next save.
        grid.launcherBallCount = [this] { return launcherBalls; };
        spawner.resumeLauncherBalls = [this](std::int32_t balls) {
            // The line count is stored with the ball count to show which came first, the callback
            // or the rebuilt lines.
            calls.resumes.emplace_back(balls, Grid().GetTotalLine());
        };
    }

    // Members are destroyed in reverse order: the harness goes before the configuration its scene
    // points into, and the folder outlives the store opened in it.
    testing_support::TempDir dataDir;
    std::optional<platform::Preferences> store;
    volley::ConfigAssets assets;
    testing_support::Harness harness;
    // Takes effect only at the next Load, because Build reads it once.
    bool connectHooks = true;
    std::int32_t launcherBalls = 1;
    HookCalls calls;
};

TEST_F(FieldAloneTest, ANewTurnMovesTheFieldDownAndAddsALine) {
    Load();
    ASSERT_EQ(Grid().GetTotalLine(), 1);
    const float firstY = Grid().lineBlock[0][0]->Position().y;
    volley::EventManager::Instance()->QueueEvent(volley::NewTurnEvent{});
    // One second gives the downward movement time to end, so the heights compared below are final.
    harness.StepGameSeconds(1.0);
    ASSERT_EQ(Grid().GetTotalLine(), 2);
    // The newest line sits at index 0, so the line that was there before the turn is now at index
    // 1, one block size lower.
    EXPECT_NEAR(Grid().lineBlock[1][0]->Position().y, firstY - Grid().GetBlockSize(), 1e-4f);
    EXPECT_NEAR(Grid().lineBlock[0][0]->Position().y, firstY, 1e-4f);
}

TEST_F(FieldAloneTest, ABlockAtTheDeadLineAsksForTheAdvertOnceBeforeTheGameOverIsHeard) {
    Load();
    // Walk the field down until a block has crossed the dead line, and a little further.
    for (int turn = 0; turn < 12 && calls.adverts == 0; ++turn) {
        Grid().MoveLineDown();
        harness.StepGameSeconds(0.6);
    }
    // One more move after the crossing gives the dead line a chance to ask again, which the count
    // of 1 rules out.
    Grid().MoveLineDown();
    harness.StepGameSeconds(0.6);
    EXPECT_EQ(calls.adverts, 1);
    EXPECT_FALSE(calls.gridOverAtAdvert) << "asked for in the trigger, before the event is delivered";
    EXPECT_TRUE(Grid().isGameOver);
    EXPECT_EQ(harness.LogLines().Count("end game"), 1);
}

TEST_F(FieldAloneTest, TheSavedGameCarriesTheLauncherCountAndGivesItBackBeforeTheLines) {
    Load();
    // 17 differs from the default of 1 and from a first line's value, so finding it in the record
    // proves it came from the callback.
    launcherBalls = 17;
    EXPECT_EQ(Grid().MakeSaveRecord().numberOfBalls, 17);
    Grid().Save();
    ASSERT_TRUE(volley::SaveData::isHaveSaveLevel());

    Load();  // the endless game resumes from the file
    ASSERT_EQ(calls.resumes.size(), 1u);
    EXPECT_EQ(calls.resumes[0].first, 17);
    EXPECT_EQ(calls.resumes[0].second, 0) << "the count is given before the lines are rebuilt";
    EXPECT_EQ(Grid().GetTotalLine(), 1);
}

TEST_F(FieldAloneTest, WithoutHooksTheFieldStillPlaysAndSavesTheLineValueForTheCount) {
    // Set before the first Load and left so for the second, so both the save and the resume run
    // without callbacks.
    connectHooks = false;
    Load();
    EXPECT_EQ(Grid().MakeSaveRecord().numberOfBalls, 0) << "a resume then takes the line value";
    Grid().Save();
    Load();
    EXPECT_EQ(harness.LogLines().Count("load old level"), 1);
    EXPECT_EQ(Grid().GetTotalLine(), 1);
    // With no advert callback to count, the loop watches the grid's own flag, and the check after
    // it fails if 13 turns were not enough.
    for (int turn = 0; turn < 13 && !Grid().isGameOver; ++turn) {
        Grid().MoveLineDown();
        harness.StepGameSeconds(0.6);
    }
    EXPECT_TRUE(Grid().isGameOver);
}

}  // namespace
