/*
 * Turns the raw events fed between two frames into one frame's press, release and key edges. The
 * feed methods only append to a queue; FrameBegan takes the whole queue and applies it in order,
 * then moves the pointer's edges aside when they are to be hidden from the game. Two pieces of
 * state carry over between frames: the pointers that count as down, and which of them is the
 * primary one.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Engine.h"

namespace platform {

Input& Input::Install(Engine& engine) {
    if (Input* existing = engine.Get<Input>()) return *existing;
    return engine.AddSubsystem(std::make_unique<Input>());
}

void Input::PointerDown(float x, float y, int pointerId) {
    queue_.push_back({RawKind::Down, {x, y}, pointerId, Key::S});
}

void Input::PointerMove(float x, float y, int pointerId) {
    queue_.push_back({RawKind::Move, {x, y}, pointerId, Key::S});
}

void Input::PointerUp(float x, float y, int pointerId) {
    queue_.push_back({RawKind::Up, {x, y}, pointerId, Key::S});
}

void Input::KeyUp(Key key) {
    queue_.push_back({RawKind::KeyUp, {}, 0, key});
}

void Input::Feed(const FedInput& input) {
    queue_.push_back(input);
}

bool Input::KeyReleased(Key key) const {
    const int index = static_cast<int>(key);
    // The range is tested first because bitset::test throws for an index past its size.
    return index >= 0 && index < kKeyCount && keysReleased_.test(static_cast<size_t>(index));
}

void Input::FrameBegan() {
    pressed_ = false;
    released_ = false;
    frameEvents_.clear();
    keysReleased_.reset();
    // Swapped out first: nothing fed while the queue is applied can be lost or seen twice.
    applied_.clear();
    applied_.swap(queue_);
    for (const RawEvent& event : applied_) Apply(event);
    withheldEvents_.clear();
    // Only the pointer's events and edges are hidden; the position and the released keys stay
    // readable.
    if (withheld_ || hiddenPress_) {
        withheldEvents_.swap(frameEvents_);
        pressed_ = false;
        released_ = false;
    }
    // Updated after the hiding above, so the frame that brings the release is still hidden. A
    // press made while withheld, with the withholding then lifted, stays hidden through its
    // release, and the next frame is open again.
    hiddenPress_ = down_ && (withheld_ || hiddenPress_);
}

void Input::SetPointerWithheld(bool withheld) {
    withheld_ = withheld;
    // Marks a press in progress at once, so it stays hidden even if the withholding is lifted
    // before the next frame begins.
    if (withheld && down_) hiddenPress_ = true;
}

void Input::Apply(const RawEvent& event) {
    switch (event.kind) {
        case RawKind::Down:
            ApplyDown(event);
            break;
        case RawKind::Move:
            ApplyMove(event);
            break;
        case RawKind::Up:
            ApplyUp(event);
            break;
        case RawKind::KeyUp: {
            const int index = static_cast<int>(event.key);
            if (index >= 0 && index < kKeyCount) keysReleased_.set(static_cast<size_t>(index));
            break;
        }
    }
}

bool Input::IsDown(int pointerId) const {
    return std::find(downIds_.begin(), downIds_.end(), pointerId) != downIds_.end();
}

void Input::ApplyDown(const RawEvent& event) {
    if (IsDown(event.pointerId)) return;  // a repeated down of a pointer already down
    // A finger ignored here never enters downIds_, so its later release is dropped by ApplyUp as
    // well.
    if (!downIds_.empty() && !multiTouch_) return;
    downIds_.push_back(event.pointerId);
    if (down_) return;  // a second finger: counted, never the primary pointer
    primaryId_ = event.pointerId;
    down_ = true;
    pressed_ = true;
    position_ = event.position;
    frameEvents_.push_back({PointerEventKind::Down, event.position});
}

void Input::ApplyMove(const RawEvent& event) {
    // The primary pointer while it is down; a hovering mouse while nothing is down.
    if ((down_ && event.pointerId == primaryId_) || downIds_.empty()) position_ = event.position;
}

void Input::ApplyUp(const RawEvent& event) {
    if (!IsDown(event.pointerId)) return;
    std::erase(downIds_, event.pointerId);
    if (!down_ || event.pointerId != primaryId_) return;
    down_ = false;
    released_ = true;
    position_ = event.position;
    frameEvents_.push_back({PointerEventKind::Up, event.position});
}

}  // namespace platform
