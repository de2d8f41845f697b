#pragma once
// The ball solver's own benchmark, shared by the programs that time it: balls bouncing in the
// field's closed box (four static walls on the wall layer, the inside of the field from the floor
// to the ceiling), every one a copy of the game's ball template flying at the fastest character's
// launch speed from its own seeded place and direction. A small component on each ball counts its
// hits and queues an event for each, as a struck block does, and a listener takes them off the bus.
// OurBox runs our engine's frame around it with the solver chosen (BM_Balls in bench_physics.cpp
// is its cost per ball per step with the ball solver).

#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "balls/Ball.h"
#include "core/EventDelegate.h"
#include "core/EventManager.h"
#include "core/GEvent.h"
#include "persistence/ConfigAssets.h"
#include "persistence/PlayerList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/GameClock.h"
#include "scenes/GamePlatform.h"
#include "scenes/MainGameScene.h"

namespace ball_box {

using platform::SceneObject;
using platform::Vec2;
using L = volley::MainGameLayout;

/// One physics step of game time.
constexpr float kStep = platform::GameClock::kPhysicsStep;

// The inside of the box: the field between the side walls, from the floor to the ceiling.
constexpr float kHalfWidth = 2.8f;
constexpr float kBottom = L::kFloorY;
constexpr float kTop = L::kCeilingY;
constexpr float kWallThickness = 1.2f;

struct Wall {
    Vec2 at;
    Vec2 size;
};

constexpr Wall kWalls[] = {
    {{-kHalfWidth - 0.5f * kWallThickness, 0.0f}, {kWallThickness, 12.0f}},
    {{kHalfWidth + 0.5f * kWallThickness, 0.0f}, {kWallThickness, 12.0f}},
    {{0.0f, kTop + 0.5f * kWallThickness}, {8.0f, kWallThickness}},
    {{0.0f, kBottom - 0.5f * kWallThickness}, {8.0f, kWallThickness}},
};

/// Where a ball starts and where it flies.
struct Launch {
    Vec2 position;
    Vec2 direction;
};

/// The same places and directions for both sides: spread over the whole box, so that the number of
/// balls near a wall is the same from the first step on and no warm-up is needed.
inline std::vector<Launch> Launches(int balls) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-kHalfWidth + 0.2f, kHalfWidth - 0.2f);
    std::uniform_real_distribution<float> y(kBottom + 0.2f, kTop - 0.2f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<Launch> launches;
    for (int i = 0; i < balls; ++i) {
        const Vec2 at{x(random), y(random)};
        const float a = angle(random);
        launches.push_back({at, {std::cos(a), std::sin(a)}});
    }
    return launches;
}

/// The game's layers as far as this box needs them: balls reach walls and nothing else.
template <class SetCollide>
inline void ConfigureLayers(SetCollide setCollide) {
    for (int a = 0; a < platform::PhysicsLayers::kCount; ++a) {
        for (int b = a; b < platform::PhysicsLayers::kCount; ++b) setCollide(a, b, false);
    }
    setCollide(volley::kBallLayer, volley::kWallLayer, true);
}

inline volley::ConfigAssets& Assets() {
    static volley::ConfigAssets assets(std::filesystem::path(VOLLEY_ASSETS_DIR) / "config");
    return assets;
}

inline float FastestBonus() {
    float fastest = 0.0f;
    for (const volley::PlayerSetting& c : Assets().GetPlayerList().list)
        fastest = std::max(fastest, c.ballSpeedBonus);
    return fastest;
}

/// The speed Ball::Shoot gives the fastest character's balls, computed as it does.
inline float FastestLaunchSpeed() {
    const float base = static_cast<float>(L::kBallSpeed);
    return base + base * FastestBonus();
}

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// ----------------------------------------------------------------------------------------------
// Our side.

struct Tally {
    long long hits = 0;
    long long events = 0;
};

/// On every ball: counts its contacts and queues an event for each, as a struck block does.
class HitCounter : public platform::ComponentOf<HitCounter> {
public:
    Tally* tally = nullptr;

protected:
    void ContactBegan(const platform::Contact&) override {
        ++tally->hits;
        volley::EventManager::Instance()->QueueEvent(volley::CollisionBlockEvent{});
    }
};

/// Listens to the hits on the event bus (the bus refuses events nobody listens to).
class HitListener : public platform::ComponentOf<HitListener> {
public:
    Tally* tally = nullptr;

protected:
    void Enabled() override {
        volley::EventManager::Instance()->AddListener(
            volley::EventDelegate<volley::CollisionBlockEvent>(this, &HitListener::OnHit));
    }

private:
    void OnHit(const volley::CollisionBlockEvent&) { ++tally->events; }
};

class OurBox {
public:
    explicit OurBox(const std::vector<Launch>& launches,
                    platform::PhysicsWorld::Solver solver = platform::PhysicsWorld::Solver::Box2D) {
        world_ = &engine_.AddSubsystem(std::make_unique<platform::PhysicsWorld>());
        world_->SetSolver(solver);
        ConfigureLayers([this](int a, int b, bool on) { world_->SetLayersCollide(a, b, on); });
        engine_.RegisterScene("Box", [&](platform::Scene& s) { Build(s, launches); });
        engine_.LoadScene("Box");
        // The components' start steps run in the first frame; it is not timed.
        engine_.RunFrame(kStep);
    }

    void RunFrame(float seconds) { engine_.RunFrame(seconds); }
    long long Steps() const { return world_->StepCount(); }
    /// Wall-clock seconds of the world's steps so far (their contact dispatch included).
    double StepSeconds() const { return world_->StepSeconds(); }
    const Tally& Counts() const { return tally_; }
    const std::vector<platform::PhysicsBody*>& Balls() const { return balls_; }

private:
    void Build(platform::Scene& s, const std::vector<Launch>& launches) {
        s.CreateObject("Events").AddComponent<volley::EventManager>();
        s.CreateObject("Listener").AddComponent<HitListener>().tally = &tally_;
        for (const Wall& w : kWalls) {
            SceneObject& wall = s.CreateObject("Wall");
            wall.SetPosition(w.at);
            auto& box = wall.AddComponent<platform::BoxCollider>(w.size);
            box.SetLayer(volley::kWallLayer);
            box.SetFriction(0.0f);
        }
        SceneObject& ballTemplate = volley::BuildBallTemplate(s, Assets());
        ballTemplate.AddComponent<HitCounter>().tally = &tally_;
        volley::ShotDirection& aim = Assets().GetShotDirection();
        const float bonus = FastestBonus();
        for (const Launch& launch : launches) {
            SceneObject& copy = s.Instantiate(ballTemplate, launch.position);
            auto* ball = copy.GetComponent<volley::Ball>();
            aim.direction = launch.direction;
            ball->playerSpeed = bonus;
            ball->Shoot();
            balls_.push_back(copy.GetComponent<platform::PhysicsBody>());
        }
    }

    platform::Engine engine_;
    platform::PhysicsWorld* world_ = nullptr;
    Tally tally_;
    std::vector<platform::PhysicsBody*> balls_;
};

}  // namespace ball_box
