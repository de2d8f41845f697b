/*
 * Passes sound and music calls to the backend, and remembers the music's name and mute so that
 * SetBackend can bring a new backend to the same state. A null backend becomes a silent one, so
 * the calls use backend_ unchecked.
 */
#include "platform/audio/SoundManager.h"

#include "platform/audio/SilentAudio.h"
#include "platform/engine/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

SoundManager::SoundManager() : backend_(std::make_unique<SilentAudio>()) {}

SoundManager::SoundManager(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudio>()) {}

SoundManager& SoundManager::Install(Engine& engine) {
    if (SoundManager* existing = engine.Get<SoundManager>()) return *existing;
    return engine.AddSubsystem(std::make_unique<SoundManager>());
}

void SoundManager::PlaySound(std::string_view clip, const SoundParams& params) {
    backend_->PlaySound(clip, params);
}

void SoundManager::PlayMusic(const std::string& name) {
    // Kept even if this backend has no such loop: the next one is asked for it again.
    music_ = name;
    backend_->PlayMusic(name);
}

void SoundManager::StopMusic() {
    music_.clear();
    backend_->StopMusic();
}

void SoundManager::MuteMusic(bool muted) {
    muted_ = muted;
    backend_->SetMusicMuted(muted);
}

void SoundManager::Vibrate(int milliseconds) {
    ++vibrations_;
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (typeof navigator != "undefined" && typeof navigator.vibrate == "function")
                navigator.vibrate($0);
        },
        milliseconds);
#else
    (void)milliseconds;
#endif
}

void SoundManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
    // The mute goes first, since the mixer's PlayMusic sets the volume from it: muted music then
    // starts silent.
    backend_->SetMusicMuted(muted_);
    if (!music_.empty()) backend_->PlayMusic(music_);
}

SilentAudio* SoundManager::Silent() const {
    return dynamic_cast<SilentAudio*>(backend_.get());
}

}  // namespace platform
