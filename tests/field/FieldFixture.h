#pragma once
// The game scene with its first line taken off, and a field that the test lays out itself: lines of
// blocks and pickups at chosen columns and heights, and single balls fired at them.

#include <gtest/gtest.h>

#include <vector>

#include "balls/Ball.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "core/PoolingSystem.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "field/ExtraBall.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsBody.h"
#include "scenes/MainGameScene.h"
#include "support/GameHarness.h"

namespace testing_support {

/// One cell of a line laid out by a test: a block with its number, or a pickup (point 0).
struct Cell {
    int column;
    int point;  // 0: a pickup
};

class FieldFixture : public ::testing::Test {
protected:
    explicit FieldFixture(GameHarnessOptions options = {}) : game(options) {}

    void SetUp() override {
        Configure();
        game.LoadMainGame();
        // Pooled objects report their return only once they have been out for a moment.
        game.StepGameSeconds(0.2);
        Grid().RemoveLastLines(Grid().GetTotalLine());
        Sounds().Clear();
    }
    /// Runs before the scene loads (the mode, the rules).
    virtual void Configure() {}

    volley::BlockManager& Grid() { return *volley::BlockManager::Instance(); }
    volley::BlockSpawner& Spawner() { return *volley::BlockSpawner::Instance(); }
    platform::SilentAudio& Sounds() { return *game.GetEngine().Get<platform::SoundManager>()->Silent(); }

    /// The height of the line `stepsDown` steps below the spawn height.
    float LineY(int stepsDown) {
        return volley::MainGameLayout::kSpawnY - static_cast<float>(stepsDown) * Grid().GetBlockSize();
    }

    /// Lays out a line at height `y` and adds it at the top of the grid.
    volley::BlockManager::Line AddLine(const std::vector<Cell>& cells, float y) {
        volley::BlockManager::Line line;
        for (const Cell& cell : cells) {
            const volley::PoolID kind = cell.point == 0 ? volley::PoolID::ExtraBall : volley::PoolID::Block;
            line.push_back(Spawner().PlaceInField(kind, cell.column, y, cell.point));
        }
        Grid().AddLine(line);
        return line;
    }

    /// Fires one ball from `from` with `velocity`, as the launcher does (it joins the balls on the
    /// field, so the collector takes it back).
    volley::Ball& FireBall(platform::Vec2 from, platform::Vec2 velocity) {
        volley::Ball& ball = *volley::BallSpawner::Instance()->CreateNewBall();
        ball.Owner().SetActive(true);
        ball.Owner().SetPosition(from);
        ball._rigidbody->SetVelocity(velocity);
        volley::BallList::Instance()->activeBalls.push_back(&ball);
        return ball;
    }

    /// Steps until no ball is left on the field (or `maxSeconds` of game time).
    bool WaitForBallsHome(double maxSeconds = 10.0) {
        return game.StepUntil([] { return volley::BallList::Instance()->activeBalls.empty(); }, maxSeconds);
    }

    /// Full-screen adverts the game has asked the networks for: network B's default advert off
    /// Android (the harness's platform), which the ad manager shows for an interstitial.
    int FullScreenAdsAsked() { return game.AdNetworks()->Record().bDefaultShows; }

    GameHarness game;
};

}  // namespace testing_support
