#pragma once
// The game's sounds, made by code: short sound effects and a music loop, as 16-bit mono samples.
// Nothing is read from a file, so every sound the game plays is the project's own.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct SynthClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

class SynthClips {
public:
    static constexpr int kSampleRate = 44100;
    /// The name of the music loop.
    static constexpr const char* kMusic = "Music";

    /// The sound effects: "BlockCollisionSound2" (a ball knocks a block), "ting" (a pickup
    /// taken), "3rowSound" (the warning before the dead line), "ButtonClick".
    static std::vector<SynthClip> Effects();
    /// The music loop: it ends where it starts, so it repeats without a click.
    static SynthClip Music();

    /// `clip` played at `rate` times its speed (higher and shorter above 1).
    static SynthClip Resampled(const SynthClip& clip, float rate);
    /// The clip as a WAV file's bytes (RIFF, PCM, mono, 16-bit), as SDL's loaders take it.
    static std::vector<std::uint8_t> Wav(const SynthClip& clip);
};

}  // namespace platform
