#pragma once
// The window build's sound: SDL_mixer playing the clips and the music loop that SynthClips makes,
// loaded into the mixer once at start.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlMixerAudio : public AudioBackend {
public:
    /// Opens the audio device and loads the game's sounds; nullptr when there is no device (a
    /// server, CI), after one information line in the log saying that the game is silent.
    static std::unique_ptr<SdlMixerAudio> Open();

    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void PlaySound(std::string_view clip, const SoundParams& params) override;
    void PlayMusic(const std::string& name) override;
    void StopMusic() override;
    void SetMusicMuted(bool muted) override;

private:
    /// The chunk of `clip` at `pitch` (other pitches are made on first use).
    Mix_Chunk* Chunk(std::string_view clip, float pitch);

    // By clip, then pitch; found by the clip's name without a copy of it.
    std::map<std::string, std::map<int, Mix_Chunk*>, std::less<>> chunks_;
    struct MusicLoop {
        std::vector<std::uint8_t> bytes;
        Mix_Music* music;
    };

    std::map<std::string, MusicLoop> music_;
    bool muted_ = false;
};

}  // namespace platform
