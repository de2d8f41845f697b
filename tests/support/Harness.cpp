#include "support/Harness.h"

#include <stdexcept>

namespace testing_support {

Harness::Harness() {
    platform::Log::SetStderr(false);
}

Harness::~Harness() = default;

void Harness::AddScene(const std::string& name, std::function<void(platform::Scene&)> build) {
    engine_.RegisterScene(name, std::move(build));
}

platform::Scene& Harness::Load(const std::string& name, std::function<void(platform::Scene&)> build) {
    AddScene(name, std::move(build));
    engine_.LoadScene(name);
    return engine_.ActiveScene();
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.RunFrame(kFrameTime);
}

void Harness::StepGameSeconds(double gameSeconds) {
    if (engine_.Clock().SpeedFactor() <= 0.0f) throw std::logic_error("game time stands still");
    const double end = engine_.Clock().Now() + gameSeconds - 1e-9;
    // A game that stops on the way (the game-over panel holds time at 0) ends the wait instead of
    // stepping for ever.
    while (engine_.Clock().Now() < end && engine_.Clock().SpeedFactor() > 0.0f) engine_.RunFrame(kFrameTime);
}

}  // namespace testing_support
