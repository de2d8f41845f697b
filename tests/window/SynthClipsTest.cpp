// The synthesized sounds: every clip the game plays exists, is audible without clipping and starts
// and ends in silence; the music loop meets itself; the WAV form is what SDL's loader reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/SynthClips.h"

namespace {

using platform::SynthClip;
using platform::SynthClips;

int Peak(const SynthClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

void ExpectQuietEnds(const SynthClip& clip) {
    ASSERT_GE(clip.samples.size(), 2u);
    // No step at either end: a click would sound at every start and at every loop.
    EXPECT_LT(std::abs(clip.samples.front()), 200) << clip.name;
    EXPECT_LT(std::abs(clip.samples.back()), 200) << clip.name;
}

TEST(SynthClips, EveryClipTheGamePlaysIsMadeAudibleAndUnclipped) {
    const std::vector<SynthClip> effects = SynthClips::Effects();
    for (const char* name : {"BlockCollisionSound2", "ting", "3rowSound", "ButtonClick"}) {
        auto it =
            std::find_if(effects.begin(), effects.end(), [&](const SynthClip& c) { return c.name == name; });
        ASSERT_NE(it, effects.end()) << name;
        EXPECT_GT(Peak(*it), 3000) << name;
        EXPECT_LT(Peak(*it), 32767) << name;
        EXPECT_LT(it->Seconds(), 1.0) << name << " is too long for a sound effect";
        ExpectQuietEnds(*it);
    }
}

TEST(SynthClips, TheMusicIsALoopThatEndsWhereItStarts) {
    const SynthClip music = SynthClips::Music();
    EXPECT_EQ(music.name, SynthClips::kMusic);
    EXPECT_GT(music.Seconds(), 10.0);
    EXPECT_GT(Peak(music), 3000);
    EXPECT_LT(Peak(music), 32767);
    ExpectQuietEnds(music);
    EXPECT_EQ(SynthClips::Music().samples, music.samples) << "the music must be the same every run";
}

TEST(SynthClips, ResamplingChangesTheLengthByTheRate) {
    const SynthClip ting = SynthClips::Effects()[1];
    EXPECT_NEAR(static_cast<double>(SynthClips::Resampled(ting, 2.0f).samples.size()),
                ting.samples.size() / 2.0, 1.0);
    EXPECT_NEAR(static_cast<double>(SynthClips::Resampled(ting, 0.5f).samples.size()),
                ting.samples.size() * 2.0, 1.0);
    EXPECT_EQ(SynthClips::Resampled(ting, 1.0f).samples, ting.samples);
}

TEST(SynthClips, TheWavFormIsMono16BitPcmWithTheSamples) {
    SynthClip clip{"test", 22050, {0, 1000, -1000, 32767}};
    const std::vector<std::uint8_t> wav = SynthClips::Wav(clip);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    auto u16 = [&](size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&](size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    EXPECT_EQ(u32(4), 44u);  // the file after the first eight bytes
    EXPECT_EQ(u16(20), 1);   // PCM
    EXPECT_EQ(u16(22), 1);   // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(u16(46)), 1000);
    EXPECT_EQ(static_cast<std::int16_t>(u16(48)), -1000);
}

}  // namespace
