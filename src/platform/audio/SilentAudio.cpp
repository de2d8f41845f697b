#include "platform/audio/SilentAudio.h"

namespace platform {

void SilentAudio::PlaySound(std::string_view clip, const SoundParams& params) {
    if (recent_.size() < kRecent) {
        recent_.push_back({std::string(clip), params});
    } else {
        PlayedSound& slot = recent_[next_];
        // Most often the clip played a round ago (a block struck): the name is already there.
        if (slot.clip != clip) slot.clip.assign(clip);
        slot.params = params;
    }
    next_ = (next_ + 1) % kRecent;
    ++total_;
    // A game plays one clip over and over (a block struck): the last one counted is tried first.
    if (lastCount_ && lastCount_->first == clip) {
        ++lastCount_->second;
        return;
    }
    auto count = counts_.find(clip);
    if (count == counts_.end()) {
        count = counts_.emplace(std::string(clip), 0).first;
    }
    ++count->second;
    lastCount_ = &*count;
}

void SilentAudio::PlayMusic(const std::string& name) {
    music_ = name;
}

void SilentAudio::SetMusicMuted(bool muted) {
    if (muteCalls_.size() == kRecent) muteCalls_.erase(muteCalls_.begin());
    muteCalls_.push_back(muted);
    muted_ = muted;
}

std::vector<SilentAudio::PlayedSound> SilentAudio::Sounds() const {
    if (recent_.size() < kRecent) return recent_;
    // Full: the oldest is the slot written next.
    std::vector<PlayedSound> inOrder(recent_.begin() + static_cast<std::ptrdiff_t>(next_), recent_.end());
    inOrder.insert(inOrder.end(), recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(next_));
    return inOrder;
}

int SilentAudio::PlayCount(std::string_view clip) const {
    auto count = counts_.find(clip);
    return count == counts_.end() ? 0 : count->second;
}

void SilentAudio::Clear() {
    recent_.clear();
    next_ = 0;
    total_ = 0;
    counts_.clear();
    lastCount_ = nullptr;
    muteCalls_.clear();
}

}  // namespace platform
