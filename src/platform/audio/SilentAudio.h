#pragma once
// The audio backend that plays nothing and records every call, for tests and headless runs.

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SilentAudio : public AudioBackend {
public:
    struct PlayedSound {
        std::string clip;
        SoundParams params;
    };

    void PlaySound(const std::string& clip, const SoundParams& params) override;
    void PlayMusic(const std::string& name) override;
    void StopMusic() override { music_.clear(); }
    void SetMusicMuted(bool muted) override;

    /// Every sound effect played, in order.
    const std::vector<PlayedSound>& Sounds() const { return sounds_; }
    /// How many times the clip named `clip` was played.
    int PlayCount(const std::string& clip) const;
    /// Every mute (true) and unmute (false), in order.
    const std::vector<bool>& MuteCalls() const { return muteCalls_; }
    bool MusicMuted() const { return muted_; }
    /// The music playing now; empty for none.
    const std::string& Music() const { return music_; }
    void Clear();

private:
    std::vector<PlayedSound> sounds_;
    std::vector<bool> muteCalls_;
    std::string music_;
    bool muted_ = false;
};

}  // namespace platform
