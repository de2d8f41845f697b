#include "platform/audio/SynthClips.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kTau = 6.283185307179586;

/// A buffer of `seconds` that sounds are mixed into as doubles, then made 16-bit.
struct Mix {
    std::vector<double> samples;

    explicit Mix(double seconds) : samples(static_cast<size_t>(seconds * SynthClips::kSampleRate), 0.0) {}

    /// A sine tone from `start` for `length` seconds, with a short attack and an exponential
    /// decay of `decay` per second; `glide` bends the pitch (multiplied per second).
    void Tone(double start, double length, double frequency, double level, double decay, double glide = 1.0) {
        const size_t first = static_cast<size_t>(start * SynthClips::kSampleRate);
        const size_t count = static_cast<size_t>(length * SynthClips::kSampleRate);
        double phase = 0.0;
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / SynthClips::kSampleRate;
            const double attack = std::min(1.0, t / 0.004);
            // Fades out over the last 5 ms, so that no tone ends on a step.
            const double release = std::min(1.0, (length - t) / 0.005);
            const double envelope = attack * std::max(release, 0.0) * std::exp(-decay * t);
            phase += kTau * frequency * std::pow(glide, t) / SynthClips::kSampleRate;
            samples[first + i] += level * envelope * std::sin(phase);
        }
    }

    SynthClip Made(std::string name) const {
        SynthClip clip{std::move(name), SynthClips::kSampleRate, {}};
        clip.samples.reserve(samples.size());
        for (double s : samples) {
            clip.samples.push_back(
                static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
        }
        return clip;
    }
};

/// A ball knocking a block: a short woody tock.
SynthClip BlockHit() {
    Mix mix(0.09);
    mix.Tone(0.0, 0.09, 740.0, 0.45, 45.0, 0.6);
    mix.Tone(0.0, 0.05, 1480.0, 0.15, 80.0);
    return mix.Made("BlockCollisionSound2");
}

/// A pickup taken: a bright bell.
SynthClip Ting() {
    Mix mix(0.45);
    mix.Tone(0.0, 0.45, 1760.0, 0.35, 9.0);
    mix.Tone(0.0, 0.30, 2637.0, 0.18, 14.0);
    mix.Tone(0.0, 0.15, 3520.0, 0.08, 25.0);
    return mix.Made("ting");
}

/// The field is one line from the end: three falling warning notes.
SynthClip Warning() {
    Mix mix(0.72);
    const double notes[] = {659.3, 587.3, 440.0};
    for (int i = 0; i < 3; ++i) {
        mix.Tone(i * 0.22, 0.2, notes[i], 0.3, 6.0);
        mix.Tone(i * 0.22, 0.2, notes[i] * 2.0, 0.08, 10.0);
    }
    return mix.Made("3rowSound");
}

SynthClip Click() {
    Mix mix(0.04);
    mix.Tone(0.0, 0.04, 2200.0, 0.3, 120.0, 0.5);
    return mix.Made("ButtonClick");
}

}  // namespace

std::vector<SynthClip> SynthClips::Effects() {
    return {BlockHit(), Ting(), Warning(), Click()};
}

SynthClip SynthClips::Music() {
    // Eight bars of a calm arpeggio at 96 beats a minute over a soft bass, four chords that lead
    // back to the first; every note ends inside the loop, so the end meets the start in silence.
    constexpr double beat = 60.0 / 96.0;
    constexpr double bar = beat * 4.0;
    const double chords[4][3] = {
        {261.63, 329.63, 392.00},  // C
        {220.00, 261.63, 329.63},  // A minor
        {174.61, 220.00, 261.63},  // F
        {196.00, 246.94, 293.66},  // G
    };
    Mix mix(bar * 8.0);
    for (int b = 0; b < 8; ++b) {
        const double* chord = chords[b % 4];
        const double barStart = b * bar;
        mix.Tone(barStart, bar * 0.95, chord[0] / 2.0, 0.16, 1.2);
        for (int step = 0; step < 8; ++step) {
            const double frequency = chord[step % 3] * (step >= 4 ? 2.0 : 1.0);
            mix.Tone(barStart + step * beat / 2.0, beat * 0.48, frequency, 0.07, 5.0);
        }
    }
    return mix.Made(kMusic);
}

SynthClip SynthClips::Resampled(const SynthClip& clip, float rate) {
    SynthClip out{clip.name, clip.sampleRate, {}};
    if (rate <= 0.0f || clip.samples.empty()) return out;
    const size_t count = static_cast<size_t>(static_cast<double>(clip.samples.size()) / rate);
    out.samples.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * rate;
        const size_t low = static_cast<size_t>(at);
        const size_t high = std::min(low + 1, clip.samples.size() - 1);
        const double f = at - static_cast<double>(low);
        out.samples.push_back(
            static_cast<std::int16_t>(std::lround(clip.samples[low] * (1.0 - f) + clip.samples[high] * f)));
    }
    return out;
}

std::vector<std::uint8_t> SynthClips::Wav(const SynthClip& clip) {
    std::vector<std::uint8_t> out;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(clip.sampleRate));
    u32(static_cast<std::uint32_t>(clip.sampleRate * 2));
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (std::int16_t s : clip.samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace platform
