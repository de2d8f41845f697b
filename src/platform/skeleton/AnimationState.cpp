#include "platform/skeleton/AnimationState.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonPose.h"

namespace platform {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation || track < 0) {
        Log::Warning("no animation : " + std::string(name));
        return nullptr;
    }
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    std::shared_ptr<TrackEntry>& current = tracks_[static_cast<size_t>(track)];
    std::shared_ptr<TrackEntry> entry = FreshEntry(*animation, track, loop);
    if (current && spare_.size() < kSpareEntries) spare_.push_back(std::move(current));
    current = std::move(entry);
    return current.get();
}

std::shared_ptr<TrackEntry> AnimationState::FreshEntry(const Animation& animation, int track, bool loop) {
    // A spare still held (by a completion being handled) is left until it is let go.
    for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        if (it->use_count() != 1) continue;
        std::shared_ptr<TrackEntry> entry = std::move(*it);
        spare_.erase(it);
        *entry = TrackEntry(animation, track, loop);
        return entry;
    }
    return std::make_shared<TrackEntry>(animation, track, loop);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

void AnimationState::AddCompleteHandler(CompletionHandler handler) {
    handlers_.push_back(std::move(handler));
}

void AnimationState::RemoveCompleteHandler(const CompletionHandler& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (*it == handler) {
            handlers_.erase(std::next(it).base());
            return;
        }
    }
}

int AnimationState::CompletionsIn(TrackEntry& entry, float seconds) {
    const float duration = entry.GetAnimation().duration;
    const float before = entry.trackTime_;
    entry.trackTime_ += seconds;
    if (!entry.loop_) return entry.completions_ == 0 && entry.trackTime_ >= duration ? 1 : 0;
    // An empty loop would complete without end: once per step that moves it.
    if (duration <= 0.0f) return seconds > 0.0f ? 1 : 0;
    return static_cast<int>(std::floor(entry.trackTime_ / duration) - std::floor(before / duration));
}

void AnimationState::Complete(const std::shared_ptr<TrackEntry>& entry) {
    ++entry->completions_;
    // The handlers of this moment, each called once per registration, whatever they add or remove;
    // a completion within a handler cannot reuse the kept list, which the outer one is walking.
    const bool outermost = !calling_;
    std::vector<CompletionHandler> nested;
    std::vector<CompletionHandler>& called = outermost ? called_ : nested;
    called.assign(handlers_.begin(), handlers_.end());
    calling_ = true;
    for (const CompletionHandler& handler : called) handler(*entry);
    if (outermost) calling_ = false;
}

void AnimationState::Update(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;
    // By index: a handler may set an animation on another track and grow the list.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> entry = tracks_[i];
        if (!entry) continue;
        const int completions = CompletionsIn(*entry, seconds);
        for (int n = 0; n < completions; ++n) {
            Complete(entry);
            // A handler replaced it: the new animation starts afresh and the old one stops here.
            if (i >= tracks_.size() || tracks_[i] != entry) break;
        }
    }
}

void AnimationState::Apply(SkeletonPose& pose) const {
    for (const auto& entry : tracks_) {
        if (entry) entry->GetAnimation().Apply(pose, entry->AnimationTime());
    }
}

}  // namespace platform
