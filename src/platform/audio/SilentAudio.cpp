#include "platform/audio/SilentAudio.h"

#include <algorithm>

namespace platform {

void SilentAudio::PlaySound(const std::string& clip, const SoundParams& params) {
    sounds_.push_back({clip, params});
}

void SilentAudio::PlayMusic(const std::string& name) {
    music_ = name;
}

void SilentAudio::SetMusicMuted(bool muted) {
    muteCalls_.push_back(muted);
    muted_ = muted;
}

int SilentAudio::PlayCount(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(sounds_.begin(), sounds_.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
}

void SilentAudio::Clear() {
    sounds_.clear();
    muteCalls_.clear();
}

}  // namespace platform
