/*
 * Runs the scene in play frame by frame, driving the clock, the scene, routines, scheduled calls
 * and subsystems in a fixed order. RunFrame leaves a requested quit or scene change to its end,
 * when no step is in progress to have its object destroyed under it. Engines link back through
 * previous_, so destroying the current one makes the earlier one current again.
 */
#include "platform/engine/Engine.h"

#include <atomic>

#include "platform/log/Log.h"

namespace platform {
namespace {
Engine* currentEngine = nullptr;
}

std::size_t Engine::NextSubsystemSlot() {
    // Types may be first asked for from more than one thread (a test's engine on its own thread).
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

Engine::Engine() : previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    // The scene goes before the subsystems, so that Disabled and Destroyed steps can still use
    // them.
    if (scene_ && !quit_) scene_->UnloadAll();
    scene_.reset();
    subsystems_.clear();
    if (currentEngine == this) currentEngine = previous_;
}

Engine* Engine::Current() {
    return currentEngine;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return builders_.count(name) > 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    if (!scene_) {
        PerformLoad(name);
        return;
    }
    // A second request in the same frame replaces the first.
    pendingLoad_ = name;
}

void Engine::PerformLoad(const std::string& name) {
    std::vector<std::unique_ptr<SceneObject>> survivors;
    if (scene_) survivors = scene_->Unload();
    for (auto& s : subsystems_) s->SceneUnloaded();
    // The old scene object goes only after its survivors have moved out of it.
    auto next = std::make_unique<Scene>(*this, name);
    // Survivors move in before the builder runs, so that it can already find them in the new
    // scene.
    next->Adopt(std::move(survivors));
    scene_ = std::move(next);
    builders_.at(name)(*scene_);
    scene_->Start();
    for (auto& s : subsystems_) s->SceneStarted(*scene_);
}

void Engine::RunFrame(float realSeconds) {
    if (!scene_ || quit_) return;
    ++frameCount_;
    for (auto& s : subsystems_) s->FrameBegan();
    scene_->RunPendingStarts();

    const int steps = clock_.BeginFrame(realSeconds);
    for (int i = 0; i < steps; ++i) {
        scene_->RunPhysicsSteps();
        for (auto& s : subsystems_) s->WorldStep(GameClock::kPhysicsStep);
    }

    scene_->RunFrameSteps();
    routines_.ResumeDue();
    calls_.RunDue();
    for (auto& s : subsystems_) s->FrameAdvanced(clock_.FrameTime());
    for (auto& s : subsystems_) s->Draw();

    scene_->SweepDestroyed();
    // A quit wins over a scene load asked for in the same frame.
    if (quitRequested_) {
        Quit();
        return;
    }
    if (!pendingLoad_.empty()) {
        std::string name;
        // Emptied before the load, so that a LoadScene call made by the new scene's builder or
        // first steps is kept for the end of the next frame.
        name.swap(pendingLoad_);
        PerformLoad(name);
    }
}

void Engine::SetFocus(bool hasFocus) {
    if (!scene_) return;
    scene_->ForEachStarted([&](Component& c) { ComponentSteps::FocusChanged(c, hasFocus); });
    for (auto& s : subsystems_) s->FocusChanged(hasFocus);
}

void Engine::Quit() {
    if (quit_) return;
    if (scene_) {
        scene_->ForEachStarted([](Component& c) { ComponentSteps::Quitting(c); });
        // The emptied scene object stays until the engine goes; quit_ is what stops further
        // frames.
        scene_->UnloadAll();
    }
    quit_ = true;
}

}  // namespace platform
