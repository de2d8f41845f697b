#pragma once
// A part of the platform that the engine drives in its frame (input, physics, tweens, rendering).
// The engine owns its subsystems; each sees the engine it is attached to.

namespace platform {

class Engine;
class Scene;

class Subsystem {
public:
    virtual ~Subsystem() = default;

    /// Step 1 of the frame: take this frame's input.
    virtual void FrameBegan() {}
    /// Step 3, once per fixed physics step, after the components' physics steps.
    virtual void WorldStep(float /*stepSeconds*/) {}
    /// Step 6: advance by this frame's game time.
    virtual void FrameAdvanced(float /*gameSeconds*/) {}
    /// Step 7: draw the frame.
    virtual void Draw() {}
    /// A scene has been unloaded (its objects are gone) / a new one has been built and started.
    virtual void SceneUnloaded() {}
    virtual void SceneStarted(Scene&) {}
    /// The app lost or gained focus, after the components' focus steps (between two frames).
    virtual void FocusChanged(bool /*hasFocus*/) {}

protected:
    Engine& GetEngine() const { return *engine_; }

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace platform
