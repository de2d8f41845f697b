#pragma once
// The headless harness: an engine with a fixed frame time, scenes built in the test, frames stepped
// on demand, the game speed factor, and the debug log captured line by line.

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace testing_support {

class Harness {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    Harness();
    ~Harness();

    platform::Engine& GetEngine() { return engine_; }
    platform::Scene& Scene() { return engine_.ActiveScene(); }
    platform::LogCapture& LogLines() { return log_; }

    /// Registers a scene built by `build` under `name`.
    void AddScene(const std::string& name, std::function<void(platform::Scene&)> build);
    /// Registers and loads a scene at once (before the first frame).
    platform::Scene& Load(const std::string& name, std::function<void(platform::Scene&)> build);

    /// Runs `frames` frames of the fixed frame time.
    void Step(int frames = 1);
    /// Runs frames until at least `gameSeconds` of game time have passed (speed factor must be > 0),
    /// or until the speed factor drops to 0 on the way (game time would stand still for ever).
    void StepGameSeconds(double gameSeconds);
    void SetSpeed(float factor) { engine_.Clock().SetSpeedFactor(factor); }
    double Now() { return engine_.Clock().Now(); }

private:
    platform::LogCapture log_;
    platform::Engine engine_;
};

}  // namespace testing_support
