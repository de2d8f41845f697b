#pragma once
// What plays the sound: the window build's mixer, or the silent backend of tests and headless runs.

#include <string>
#include <string_view>

#include "platform/audio/SoundClip.h"

namespace platform {

/// How a sound effect is played. The defaults are what the game asks for: once, at full volume
/// and natural pitch.
struct SoundParams {
    /// 0 (silent) to 1 (full).
    float volume = 1.0f;
    /// Playback rate: 1 is the clip as made.
    float pitch = 1.0f;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Plays the clip named `clip` once (or looped); an unknown clip plays nothing. The name is only
    /// read during the call, so that a sound played at every block struck makes no string.
    virtual void PlaySound(std::string_view clip, const SoundParams& params) = 0;
    /// As PlaySound of the clip's name; a backend may keep what it found for the clip's number.
    virtual void PlayClip(const SoundClip& clip, const SoundParams& params) {
        PlaySound(clip.Name(), params);
    }
    /// Starts the music loop named `name`, replacing the music playing.
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void StopMusic() = 0;
    /// Mutes or unmutes the music; sound effects are not affected.
    virtual void SetMusicMuted(bool muted) = 0;
};

}  // namespace platform
