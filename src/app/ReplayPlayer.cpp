/*
 * Drives a run from a recorded one, using two counters: next_ moves on when a frame is fed,
 * played_ when it is drawn. Prepare comes first, then FeedFrame, FrameBegan and Draw for each
 * frame. Draw compares the game's end with the recorded one after the last frame, and Outcome puts
 * the result into words.
 */
#include "app/ReplayPlayer.h"

#include "app/GameView.h"
#include "app/ReplayRecorder.h"
#include "persistence/DailyChallenge.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace volley {
namespace {

// The key is set for a key release alone; kinds without a case of their own are fed as moves.
platform::FedInput FedOf(const ReplayEvent& event) {
    platform::FedInput fed;
    fed.position = {event.x, event.y};
    fed.pointerId = event.pointerId;
    switch (event.kind) {
        case ReplayEvent::Kind::Down:
            fed.kind = platform::FedInput::Kind::Down;
            break;
        case ReplayEvent::Kind::Up:
            fed.kind = platform::FedInput::Kind::Up;
            break;
        case ReplayEvent::Kind::KeyUp:
            fed.kind = platform::FedInput::Kind::KeyUp;
            fed.key = static_cast<platform::Key>(event.key);
            break;
        default:
            fed.kind = platform::FedInput::Kind::Move;
            break;
    }
    return fed;
}

std::string Describe(const ReplayEnd& end) {
    return "score " + std::to_string(end.score) + ", turns " + std::to_string(end.turns) + ", balls " +
           std::to_string(end.balls) + ", frames " + std::to_string(end.frames);
}

}  // namespace

ReplayPlayer::ReplayPlayer(const Replay& replay, GameView& view) : replay_(replay), view_(view) {}

void ReplayPlayer::Prepare(platform::Engine& engine) {
    engine.RandomNumbers().SetState(replay_.random);
    engine.Clock().RestoreTime(replay_.clockNow, replay_.clockAccumulator);
    platform::Reachability::Force(replay_.reachable);
    DailyChallenge::ForceToday(replay_.today);
    platform::Input& input = platform::Input::Install(engine);
    // The pointer as the game found it: its position, and a press that began before it.
    input.PointerMove(replay_.pointerX, replay_.pointerY);
    if (replay_.pointerDown) input.PointerDown(replay_.pointerX, replay_.pointerY);
    // The input begins a frame here, ahead of the first FeedFrame, so the pointer state put back
    // above comes before the recorded events.
    input.FrameBegan();
}

float ReplayPlayer::FeedFrame(platform::Engine& engine) {
    platform::Input& input = *engine.Get<platform::Input>();
    // Events must lie in frame order, since event_ only moves forward. With events at frames 0, 0
    // and 2, frame 0 takes two, frame 1 none and frame 2 the third.
    while (event_ < replay_.events.size() && replay_.events[event_].frame == next_) {
        const ReplayEvent& event = replay_.events[event_++];
        switch (event.kind) {
            case ReplayEvent::Kind::FocusLost:
            case ReplayEvent::Kind::FocusGained:
                engine.SetFocus(event.kind == ReplayEvent::Kind::FocusGained);
                break;
            case ReplayEvent::Kind::Online:
            case ReplayEvent::Kind::Offline:
                platform::Reachability::Force(event.kind == ReplayEvent::Kind::Online);
                break;
            case ReplayEvent::Kind::FastCollect:
                // Done in the frame's input step, where the bot did it.
                break;
            default:
                input.Feed(FedOf(event));
                break;
        }
    }
    // Frame times are stored as runs of equal values. A run of 3 frames followed by one of 1
    // serves frames 0 to 2 from the first run and frame 3 from the second. A frame must be left,
    // or run_ points past the last run.
    const ReplayFrameRun& run = replay_.frameTimes[run_];
    const float seconds = run.seconds;
    if (++inRun_ == run.count) {
        ++run_;
        inRun_ = 0;
    }
    ++next_;
    return seconds;
}

void ReplayPlayer::SceneUnloaded() {
    // The screen that the recorded run's next scene was laid out for; a window sets its own first.
    platform::Engine& engine = GetEngine();
    // Starts from the size at the run's beginning and takes the latest change up to the frames
    // played, so a later resize does not show too early.
    platform::Vec2 size{static_cast<float>(replay_.screenWidth), static_cast<float>(replay_.screenHeight)};
    for (const ReplayEvent& event : replay_.events) {
        if (event.frame > played_) break;
        if (event.kind == ReplayEvent::Kind::Screen) size = {event.x, event.y};
    }
    platform::Screen::Install(engine).SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void ReplayPlayer::FrameBegan() {
    // The events of the frame just fed, in their order: the fast collects among them.
    std::size_t first = event_;
    while (first > 0 && replay_.events[first - 1].frame == next_ - 1) --first;
    for (std::size_t i = first; i < event_; ++i) {
        if (replay_.events[i].kind == ReplayEvent::Kind::FastCollect) view_.FastCollect();
    }
}

void ReplayPlayer::Draw() {
    // A draw without a newly fed frame is not counted, and nothing is compared a second time once
    // the end is reached.
    if (ended_ || played_ >= next_) return;
    ++played_;
    if (played_ < replay_.FrameCount()) return;
    ended_ = true;
    const ReplayEnd end = ReplayEndOf(view_, played_);
    if (end == replay_.end) {
        platform::Log::Info("replay: ended as recorded: " + Describe(end));
        return;
    }
    // The digest means nothing to a reader, so a difference in the lines is only mentioned, while
    // the other figures are printed for both sides.
    difference_ = "recorded " + Describe(replay_.end) +
                  (end.linesDigest == replay_.end.linesDigest ? "" : " and other lines") + "; played " +
                  Describe(end);
}

std::string ReplayPlayer::Outcome() const {
    if (!ended_) {
        return "replay: stopped at frame " + std::to_string(played_) + " of " +
               std::to_string(replay_.FrameCount());
    }
    if (difference_) return "replay: the game went differently from the recording: " + *difference_;
    return "replay: ended as recorded: " + Describe(replay_.end);
}

}  // namespace volley
