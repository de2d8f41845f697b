#include "platform/audio/SilentAudio.h"

namespace platform {

void SilentAudio::PlaySound(std::string_view clip, const SoundParams& params) {
    const RecentPlay play{&CountPlay(clip), params};
    if (recent_.size() < kRecent) {
        recent_.push_back(play);
    } else {
        recent_[next_] = play;
    }
    next_ = (next_ + 1) % kRecent;
    ++total_;
}

SilentAudio::Count& SilentAudio::CountPlay(std::string_view clip) {
    // A game plays one clip over and over (a block struck): the last one counted is tried first.
    if (!lastCount_ || lastCount_->first != clip) {
        auto count = counts_.find(clip);
        if (count == counts_.end()) count = counts_.emplace(std::string(clip), 0).first;
        lastCount_ = &*count;
    }
    ++lastCount_->second;
    return *lastCount_;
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
    std::vector<PlayedSound> inOrder;
    inOrder.reserve(recent_.size());
    // Full, the oldest is the slot written next; not yet full, it is the first.
    const std::size_t oldest = recent_.size() < kRecent ? 0 : next_;
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        const RecentPlay& play = recent_[(oldest + i) % recent_.size()];
        inOrder.push_back({play.clip->first, play.params});
    }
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
