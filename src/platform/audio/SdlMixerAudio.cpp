#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioMessages.h"
#include "platform/audio/SynthClips.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

/// Pitches are told apart in hundredths.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * 100.0f));
}

Mix_Chunk* LoadChunk(const SynthClip& clip) {
    const std::vector<std::uint8_t> wav = SynthClips::Wav(clip);
    // The mixer converts the WAV to the device's format and keeps its own copy.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

constexpr int kMusicVolume = MIX_MAX_VOLUME / 3;

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open() {
    // Without a sound card the libraries print their own complaints; they belong in the log.
    AudioMessages::RouteToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(SynthClips::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("no audio device, the game is silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::make_unique<SdlMixerAudio>();
}

SdlMixerAudio::SdlMixerAudio() {
    for (const SynthClip& clip : SynthClips::Effects()) {
        if (Mix_Chunk* chunk = LoadChunk(clip)) chunks_[clip.name][PitchKey(1.0f)] = chunk;
    }
    const SynthClip music = SynthClips::Music();
    // The mixer streams music from its bytes while it plays, so they are kept beside it.
    MusicLoop loop{SynthClips::Wav(music), nullptr};
    loop.music =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(loop.bytes.data(), static_cast<int>(loop.bytes.size())), 1);
    if (loop.music) music_.emplace(music.name, std::move(loop));
    Mix_VolumeMusic(kMusicVolume);
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, pitches] : chunks_) {
        for (auto& [pitch, chunk] : pitches) Mix_FreeChunk(chunk);
    }
    for (auto& [name, loop] : music_) Mix_FreeMusic(loop.music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::Chunk(std::string_view clip, float pitch) {
    if (auto pitches = chunks_.find(clip); pitches != chunks_.end()) {
        if (auto it = pitches->second.find(PitchKey(pitch)); it != pitches->second.end()) return it->second;
    }
    for (const SynthClip& made : SynthClips::Effects()) {
        if (made.name != clip) continue;
        Mix_Chunk* chunk = LoadChunk(SynthClips::Resampled(made, pitch));
        if (chunk) chunks_[std::string(clip)][PitchKey(pitch)] = chunk;
        return chunk;
    }
    return nullptr;
}

void SdlMixerAudio::PlaySound(std::string_view clip, const SoundParams& params) {
    Mix_Chunk* chunk = Chunk(clip, params.pitch);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel >= 0) {
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

void SdlMixerAudio::PlayMusic(const std::string& name) {
    auto it = music_.find(name);
    if (it == music_.end()) return;
    Mix_PlayMusic(it->second.music, -1);
    Mix_VolumeMusic(muted_ ? 0 : kMusicVolume);
}

void SdlMixerAudio::StopMusic() {
    Mix_HaltMusic();
}

void SdlMixerAudio::SetMusicMuted(bool muted) {
    muted_ = muted;
    Mix_VolumeMusic(muted ? 0 : kMusicVolume);
}

}  // namespace platform
