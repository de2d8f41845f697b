#pragma once
// The game's way to sound: play a sound effect by clip name, play and mute the music. It passes
// the calls to its backend, which is silent until the window build gives it a mixer. Game code
// reaches it through its engine: engine.Get<platform::SoundManager>().

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Subsystem.h"

namespace platform {

class SilentAudio;

class SoundManager : public Subsystem {
public:
    /// With the silent backend.
    SoundManager();
    explicit SoundManager(std::unique_ptr<AudioBackend> backend);

    /// The engine's SoundManager, added first (silent) if it has none. Call while setting up, not
    /// inside a frame.
    static SoundManager& Install(Engine& engine);

    /// Plays the clip once at the default volume and pitch, whatever the music's mute.
    void PlaySound(std::string_view clip) { PlaySound(clip, SoundParams{}); }
    void PlaySound(std::string_view clip, const SoundParams& params);
    /// As above, the clip asked for by number: for a sound played over and over.
    void PlaySound(const SoundClip& clip, const SoundParams& params = {}) {
        backend_->PlayClip(clip, params);
    }
    /// Starts the music loop named `name` (muted if the music is muted).
    void PlayMusic(const std::string& name);
    void StopMusic();
    /// True mutes the music, false unmutes it.
    void MuteMusic(bool muted);
    bool IsMusicMuted() const { return muted_; }

    /// A short buzz of the device for `milliseconds`, where it has one (a phone's browser, through
    /// navigator.vibrate); nothing elsewhere. The caller asks only while the sound is on: the
    /// sound switch covers both. Counted either way.
    void Vibrate(int milliseconds);
    /// The buzzes asked for so far.
    int Vibrations() const { return vibrations_; }

    /// Replaces the backend (nullptr: a silent one); the music mute and the music playing carry
    /// over to the new backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() const { return *backend_; }
    /// The backend when it is the silent one (tests read its record), otherwise nullptr.
    SilentAudio* Silent() const;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    bool muted_ = false;
    int vibrations_ = 0;
};

}  // namespace platform
