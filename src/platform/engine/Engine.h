#pragma once
// The engine: the registered scenes, the scene in play, game time, and the frame that runs them.
//
// One frame, in this order:
//   1. input (subsystems)            5. timed routines and scheduled calls that are due
//   2. start steps of new components 6. tweens (subsystems)
//   3. physics steps: components,    7. render (subsystems)
//      then the world and contacts   8. destroyed objects leave; a requested scene load happens
//   4. frame steps

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Subsystem.h"
#include "platform/time/CallScheduler.h"
#include "platform/time/GameClock.h"
#include "platform/time/RoutineRunner.h"

namespace platform {

/// Builds a scene's objects in code. Runs with the new scene already the active one.
using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run (the most recently made one still alive); nullptr when there is none.
    static Engine* Current();

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    /// Asks for a scene; it replaces the current one after the current frame (at once before the
    /// first scene). An unknown name is logged as an error and ignored.
    void LoadScene(const std::string& name);
    bool HasActiveScene() const { return scene_ != nullptr; }
    Scene& ActiveScene() const { return *scene_; }

    GameClock& Clock() { return clock_; }
    RoutineRunner& Routines() { return routines_; }
    CallScheduler& Calls() { return calls_; }
    /// The run's one seeded generator (seed 1 until the app seeds it); every draw of the game comes
    /// from here, so a seed replays a whole run.
    Random& RandomNumbers() { return random_; }

    /// Adds a subsystem (owned by the engine) and returns it.
    template <class T>
    T& AddSubsystem(std::unique_ptr<T> subsystem) {
        T& ref = *subsystem;
        subsystem->engine_ = this;
        const std::size_t slot = SubsystemSlot<T>();
        if (subsystemsBySlot_.size() <= slot) subsystemsBySlot_.resize(slot + 1, nullptr);
        subsystemsBySlot_[slot] = subsystem.get();
        subsystems_.push_back(std::move(subsystem));
        return ref;
    }
    /// The subsystem registered as type T, or nullptr.
    template <class T>
    T* Get() const {
        // Asked for on every block struck: an index, where a map keyed by type compared names.
        const std::size_t slot = SubsystemSlot<T>();
        return slot < subsystemsBySlot_.size() ? static_cast<T*>(subsystemsBySlot_[slot]) : nullptr;
    }

    /// Runs one frame that lasted `realSeconds`.
    void RunFrame(float realSeconds);
    long long FrameCount() const { return frameCount_; }

    /// The app lost or gained focus: every live component's focus step.
    void SetFocus(bool hasFocus);
    /// The app quits: every live component's quit step, then everything is unloaded.
    void Quit();
    bool HasQuit() const { return quit_; }
    /// Asks to quit once the frame in progress has ended (a quit control of a screen, whose own
    /// object a quit in the middle of the frame would destroy under it). Any step may call it.
    void RequestQuit() { quitRequested_ = true; }

private:
    void PerformLoad(const std::string& name);

    GameClock clock_;
    RoutineRunner routines_{clock_};
    CallScheduler calls_{clock_};
    Random random_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    /// A number of its own for each type a subsystem is registered or asked for as, from 0 up,
    /// the same in every engine of the process.
    template <class T>
    static std::size_t SubsystemSlot() {
        static const std::size_t slot = NextSubsystemSlot();
        return slot;
    }
    static std::size_t NextSubsystemSlot();

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    /// The subsystem of each type by the type's slot (see SubsystemSlot), nullptr where none is.
    std::vector<Subsystem*> subsystemsBySlot_;
    long long frameCount_ = 0;
    bool quit_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace platform
