/*
 * Turns each change in play into a reason and a factor, and passes both through Set, so they stay
 * in step with the clock. Frame adds up a turn's real time from TurnStarted to TurnEnded or
 * GameOver and raises the speed when SpeedUpAt asks for more. TurnStarted leaves the speed alone,
 * so a factor picked before the shot carries into the turn.
 */
#include "core/GameSpeed.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/time/GameClock.h"

namespace volley {

void GameSpeed::Choose(float factor) {
    if (factor <= 0.0f) {
        Pause();
    } else if (factor == kNormal) {
        Resume();
    } else if (factor == kFast) {
        Fast();
    } else {
        Set(GameSpeedReason::Chosen, factor);
    }
}

void GameSpeed::StartGame() {
    turnInPlay_ = false;
    turnSeconds_ = 0.0f;
    Set(GameSpeedReason::Normal, kNormal);
}

void GameSpeed::TurnStarted() {
    turnInPlay_ = true;
    turnSeconds_ = 0.0f;
}

void GameSpeed::TurnEnded() {
    turnInPlay_ = false;
    turnSeconds_ = 0.0f;
    Set(GameSpeedReason::Normal, kNormal);
}

void GameSpeed::GameOver() {
    turnInPlay_ = false;
    turnSeconds_ = 0.0f;
    Set(GameSpeedReason::Stopped, 0.0f);
}

void GameSpeed::SetAutoSpeedUp(bool on) {
    autoSpeedUp_ = on;
    if (!on && reason_ == GameSpeedReason::SpedUp) Set(GameSpeedReason::Normal, kNormal);
}

float GameSpeed::SpeedUpAt(float seconds) {
    if (seconds >= kSpeedUp3After) return 3.0f;
    if (seconds >= kSpeedUp2After) return 2.0f;
    return kNormal;
}

void GameSpeed::Frame() {
    if (!turnInPlay_) return;
    // Only the turn's own running time counts: not a pause, a game over or a full-screen advert.
    const bool running = reason_ == GameSpeedReason::Normal || reason_ == GameSpeedReason::SpedUp;
    if (!running || Clock().Suspended()) return;
    turnSeconds_ += Clock().RealFrameTime();
    if (!autoSpeedUp_) return;
    const float wanted = SpeedUpAt(turnSeconds_);
    // Writes only when the factor rises: 1 to 2 at 2.0 s, 2 to 3 at 2.1 s, then nothing. Resume
    // keeps turnSeconds_, so a dragging turn is raised again on the first running frame after a
    // pause.
    if (wanted <= factor_) return;
    platform::Log::Info("speed up x" + std::to_string(static_cast<int>(wanted)));
    Set(GameSpeedReason::SpedUp, wanted);
}

void GameSpeed::Set(GameSpeedReason reason, float factor) {
    reason_ = reason;
    factor_ = factor;
    Clock().SetSpeedFactor(factor);
}

}  // namespace volley
