#pragma once
// Game time: a clock that follows the game speed factor, the frame time in game time, and the fixed
// physics steps of 0.02 s of game time that each frame owes.

namespace platform {

class GameClock {
public:
    /// Length of one physics step in seconds of game time.
    static constexpr float kPhysicsStep = 0.02f;
    /// A frame longer than this (a stall, a breakpoint) counts as this long, so the physics cannot
    /// spiral into ever longer frames.
    static constexpr float kMaxFrameTime = 0.1f;

    /// Seconds of game time since the clock started.
    double Now() const { return now_; }
    /// Duration of the current frame in game time (real frame time × speed factor).
    float FrameTime() const { return frameTime_; }
    /// Duration of the current frame in real seconds.
    float RealFrameTime() const { return realFrameTime_; }

    /// The game speed factor: 1 normally, 3 sped up, 0 stopped; any value ≥ 0 may be set.
    float SpeedFactor() const { return speed_; }
    void SetSpeedFactor(float factor) { speed_ = factor < 0.0f ? 0.0f : factor; }

    /// While suspended, game time stands still whatever the speed factor (a full-screen advert
    /// is up, as a phone pauses the app under one); real frame time still runs. The speed factor
    /// stays the game's own.
    bool Suspended() const { return suspended_; }
    void SetSuspended(bool suspended) { suspended_ = suspended; }

    /// Game time owed to physics steps not yet run (less than one step between frames).
    double Accumulator() const { return accumulator_; }
    /// Puts game time and the physics steps' remainder back where a recorded game found them, so
    /// that its replay takes its physics steps in the same frames. Only between frames.
    void RestoreTime(double now, double accumulator) {
        now_ = now;
        accumulator_ = accumulator;
    }
    /// Starts a frame of `realSeconds`: advances game time and returns how many physics steps fit.
    int BeginFrame(float realSeconds);

private:
    double now_ = 0.0;
    double accumulator_ = 0.0;
    float frameTime_ = 0.0f;
    float realFrameTime_ = 0.0f;
    float speed_ = 1.0f;
    bool suspended_ = false;
};

}  // namespace platform
