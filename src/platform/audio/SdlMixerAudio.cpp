#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/audio/AudioMessages.h"
#include "platform/audio/SynthClips.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

/// SDL_mixer's functions that the game calls. The desktop build loads the library when the sound
/// opens, after the first frame is on screen: linked from the start, it and the codecs and
/// synthesizers it links (fourteen libraries) took about a twentieth of the time to that frame. The
/// browser's build links it.
struct Mixer {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
};

#ifdef __EMSCRIPTEN__
std::optional<Mixer> FindMixer(std::string&) {
    return Mixer{&Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_LoadWAV_RW,  &Mix_LoadMUS_RW,
                 &Mix_FreeChunk, &Mix_FreeMusic,  &Mix_PlayChannel,      &Mix_HaltChannel, &Mix_Volume,
                 &Mix_PlayMusic, &Mix_HaltMusic,  &Mix_VolumeMusic};
}
#else
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

/// The library's functions; none, with `why` set, when it or one of them cannot be found. The
/// library stays loaded to the end of the process.
std::optional<Mixer> FindMixer(std::string& why) {
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        why = dlerror();
        return std::nullopt;
    }
    Mixer m{};
    const bool found =
        Find(library, "Mix_OpenAudio", m.OpenAudio) && Find(library, "Mix_CloseAudio", m.CloseAudio) &&
        Find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
        Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Find(library, "Mix_LoadMUS_RW", m.LoadMUS_RW) &&
        Find(library, "Mix_FreeChunk", m.FreeChunk) && Find(library, "Mix_FreeMusic", m.FreeMusic) &&
        Find(library, "Mix_PlayChannel", m.PlayChannel) && Find(library, "Mix_HaltChannel", m.HaltChannel) &&
        Find(library, "Mix_Volume", m.Volume) && Find(library, "Mix_PlayMusic", m.PlayMusic) &&
        Find(library, "Mix_HaltMusic", m.HaltMusic) && Find(library, "Mix_VolumeMusic", m.VolumeMusic);
    if (!found) {
        why = dlerror();
        return std::nullopt;
    }
    return m;
}
#endif

/// The mixer's functions, found at the first call; nullptr (and `why`) when they cannot be.
const Mixer* LoadMixer(std::string& why) {
    static std::string failure;
    static const std::optional<Mixer> mixer = FindMixer(failure);
    why = failure;
    return mixer ? &*mixer : nullptr;
}

/// The mixer of an open SdlMixerAudio: Open found it.
const Mixer& Mix() {
    std::string unused;
    return *LoadMixer(unused);
}

/// Pitches are told apart in hundredths.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * 100.0f));
}

Mix_Chunk* LoadChunk(const SynthClip& clip) {
    const std::vector<std::uint8_t> wav = SynthClips::Wav(clip);
    // The mixer converts the WAV to the device's format and keeps its own copy.
    return Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

constexpr int kMusicVolume = MIX_MAX_VOLUME / 3;

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open() {
    // Without a sound card the libraries print their own complaints; they belong in the log.
    AudioMessages::RouteToLog();
    std::string why;
    const Mixer* mixer = LoadMixer(why);
    if (!mixer) {
        Log::Info("no audio device, the game is silent: SDL_mixer cannot be loaded: " + why);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer->OpenAudio(SynthClips::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("no audio device, the game is silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->AllocateChannels(32);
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
        Mix().LoadMUS_RW(SDL_RWFromConstMem(loop.bytes.data(), static_cast<int>(loop.bytes.size())), 1);
    if (loop.music) music_.emplace(music.name, std::move(loop));
    Mix().VolumeMusic(kMusicVolume);
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    for (auto& [clip, pitches] : chunks_) {
        for (auto& [pitch, chunk] : pitches) Mix().FreeChunk(chunk);
    }
    for (auto& [name, loop] : music_) Mix().FreeMusic(loop.music);
    Mix().CloseAudio();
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
    const int channel = Mix().PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel >= 0) {
        Mix().Volume(channel,
                     static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

void SdlMixerAudio::PlayMusic(const std::string& name) {
    auto it = music_.find(name);
    if (it == music_.end()) return;
    Mix().PlayMusic(it->second.music, -1);
    Mix().VolumeMusic(muted_ ? 0 : kMusicVolume);
}

void SdlMixerAudio::StopMusic() {
    Mix().HaltMusic();
}

void SdlMixerAudio::SetMusicMuted(bool muted) {
    muted_ = muted;
    Mix().VolumeMusic(muted ? 0 : kMusicVolume);
}

}  // namespace platform
