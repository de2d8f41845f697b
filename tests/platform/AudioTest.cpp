/*
 * Checks that plays, music and mute calls given to SoundManager reach its current backend, and
 * that SilentAudio keeps a bounded, readable record of them. SoundManager owns one backend at a
 * time and begins with a SilentAudio, which the tests read through Silent(). Pointers got that way
 * belong to that backend, so they must be fetched again after SetBackend. SoundClip gives a clip
 * name a number, and both ways of playing a clip have to end in the same counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundManager.h"
#include "support/Harness.h"

namespace {

using platform::SilentAudio;
using platform::SoundManager;

TEST(SoundManager, IsSilentByDefaultAndRecordsEveryPlayWithTheDefaults) {
    testing_support::Harness h;
    SoundManager& sound = SoundManager::Install(h.GetEngine());
    EXPECT_EQ(h.GetEngine().Get<SoundManager>(), &sound);
    SilentAudio* silent = sound.Silent();
    ASSERT_NE(silent, nullptr);

    // A repeated clip is not merged: three plays give three entries, while the count for the
    // repeated name is 2 and a name never played counts 0.
    sound.PlaySound("BlockCollisionSound2");
    sound.PlaySound("ting");
    sound.PlaySound("BlockCollisionSound2");
    ASSERT_EQ(silent->Sounds().size(), 3u);
    EXPECT_EQ(silent->Sounds()[1].clip, "ting");
    EXPECT_EQ(silent->PlayCount("BlockCollisionSound2"), 2);
    EXPECT_EQ(silent->PlayCount("3rowSound"), 0);
    const platform::SoundParams params = silent->Sounds()[0].params;
    EXPECT_FLOAT_EQ(params.volume, 1.0f);
    EXPECT_FLOAT_EQ(params.pitch, 1.0f);
    EXPECT_FALSE(params.loop);
}

TEST(SilentAudio, ARunOfAMillionSoundsKeepsExactCountsAndOnlyTheLatestPlaysInOrder) {
    // A long headless game plays a sound at nearly every block struck: the record must not grow
    // with the run, yet the counts stay exact and the latest plays stay readable in order.
    SilentAudio silent;
    const std::vector<std::string> clips{"BlockCollisionSound2", "ting", "3rowSound"};
    constexpr int kPlays = 1'000'000;
    // Indices run from 0 to 999,999 and both ends are multiples of 3, so the first clip gets one
    // play more than the other two.
    for (int i = 0; i < kPlays; ++i) {
        silent.PlaySound(clips[static_cast<std::size_t>(i % 3)],
                         {static_cast<float>(i % 7) / 7.0f, 1.0f, false});
    }
    EXPECT_EQ(silent.PlayedTotal(), kPlays);
    EXPECT_EQ(silent.PlayCount("BlockCollisionSound2"), 333'334);
    EXPECT_EQ(silent.PlayCount("ting"), 333'333);
    EXPECT_EQ(silent.PlayCount("3rowSound"), 333'333);
    const std::vector<SilentAudio::PlayedSound> recent = silent.Sounds();
    ASSERT_EQ(recent.size(), SilentAudio::kRecent);
    for (std::size_t k = 0; k < recent.size(); ++k) {
        // The oldest kept entry is play kPlays - kRecent and the last is 999,999. Clip and volume
        // are worked out again from that index; since 3 and 7 share no factor, the pair repeats
        // only every 21 plays, so a record shifted by fewer entries than that fails.
        const int play = kPlays - static_cast<int>(SilentAudio::kRecent) + static_cast<int>(k);
        EXPECT_EQ(recent[k].clip, clips[static_cast<std::size_t>(play % 3)]) << "play " << play;
        EXPECT_FLOAT_EQ(recent[k].params.volume, static_cast<float>(play % 7) / 7.0f) << "play " << play;
    }
    // The mute record has the same cap as the sounds, so this loop must make at least kRecent
    // calls for the size check to hold.
    for (int i = 0; i < 1000; ++i) silent.SetMusicMuted(i % 2 == 0);
    ASSERT_EQ(silent.MuteCalls().size(), SilentAudio::kRecent);
    EXPECT_FALSE(silent.MuteCalls().back());  // the last call, i = 999, unmuted
    silent.Clear();
    EXPECT_TRUE(silent.Sounds().empty());
    EXPECT_EQ(silent.PlayCount("ting"), 0);
}

TEST(SilentAudio, TheRecordKeepsTheNamesPlayedAfterTheCallersBuffersChange) {
    // The backend reads the name only during the call: what it keeps must be its own.
    SilentAudio silent;
    std::string name = "ting";
    silent.PlaySound(name, {});
    // The new text is as long as the old, so the string can overwrite its buffer in place; a
    // record holding only a view would then show the later text.
    name = "tong";
    silent.PlaySound(name, {});
    name.assign("xxxx");
    const std::vector<SilentAudio::PlayedSound> recent = silent.Sounds();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].clip, "ting");
    EXPECT_EQ(recent[1].clip, "tong");
    EXPECT_EQ(silent.PlayCount("ting"), 1);
    EXPECT_EQ(silent.PlayCount("tong"), 1);
    EXPECT_EQ(silent.PlayCount("xxxx"), 0);
}

TEST(SoundClip, TheSameNameIsTheSameClipAndItsNameIsItsOwn) {
    std::string name = "clip-by-number";
    const platform::SoundClip first{name};
    name = "clip-by-number-2";
    const platform::SoundClip other{name};
    // Built from a literal rather than the string used above, so equal numbers can only come from
    // equal text.
    const platform::SoundClip again{"clip-by-number"};
    EXPECT_EQ(first.Id(), again.Id());
    EXPECT_NE(first.Id(), other.Id());
    EXPECT_EQ(first.Name(), "clip-by-number");
    EXPECT_EQ(other.Name(), "clip-by-number-2");
}

// A backend that knows only names, as the mixer does.
class NamesOnly : public platform::AudioBackend {
public:
    std::vector<std::string> played;
    // Copies the name, because the view need not outlive the call. With no override here for
    // playing by number, a SoundClip must arrive as its name.
    void PlaySound(std::string_view clip, const platform::SoundParams&) override {
        played.emplace_back(clip);
    }
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
    void SetMusicMuted(bool) override {}
};

TEST(SoundManager, AClipPlayedByNumberIsHeardAsTheSameClipByName) {
    const platform::SoundClip ting{"ting"};
    const platform::SoundClip row{"3rowSound"};
    SoundManager sound;
    SilentAudio* silent = sound.Silent();
    ASSERT_NE(silent, nullptr);
    sound.PlaySound(ting);
    sound.PlaySound("ting");
    sound.PlaySound(row, {0.5f, 1.0f, false});
    sound.PlaySound(ting);
    EXPECT_EQ(silent->PlayCount("ting"), 3);
    EXPECT_EQ(silent->PlayCount("3rowSound"), 1);
    const std::vector<SilentAudio::PlayedSound> recent = silent->Sounds();
    ASSERT_EQ(recent.size(), 4u);
    EXPECT_EQ(recent[2].clip, "3rowSound");
    EXPECT_FLOAT_EQ(recent[2].params.volume, 0.5f);
    EXPECT_EQ(recent[3].clip, "ting");

    // What a clip's number found is forgotten with the counts.
    silent->Clear();
    sound.PlaySound(ting);
    EXPECT_EQ(silent->PlayCount("ting"), 1);
    ASSERT_EQ(silent->Sounds().size(), 1u);
    EXPECT_EQ(silent->Sounds()[0].clip, "ting");

    // A backend without numbers hears the name; a silent one put back starts from nothing.
    auto names = std::make_unique<NamesOnly>();
    // Taken before the move empties the pointer; usable only while the manager still holds this
    // backend, so its plays are read before the next SetBackend.
    NamesOnly& heard = *names;
    sound.SetBackend(std::move(names));
    sound.PlaySound(row);
    sound.PlaySound(ting);
    EXPECT_EQ(heard.played, (std::vector<std::string>{"3rowSound", "ting"}));
    // Null brings in a new SilentAudio instead of leaving no backend, so the record is reached
    // through Silent() again, not through the earlier pointer.
    sound.SetBackend(nullptr);
    sound.PlaySound(row);
    EXPECT_EQ(sound.Silent()->PlayCount("3rowSound"), 1);
    EXPECT_EQ(sound.Silent()->PlayCount("ting"), 0);
}

TEST(SilentAudio, AClipPlayedOverAndOverCountsFromNothingAgainAfterAClear) {
    SilentAudio silent;
    // Two runs of one clip, split by another, must add up to 5 + 2 = 7; after the Clear only the 3
    // new plays count, in the total as well.
    for (int i = 0; i < 5; ++i) silent.PlaySound("ting", {});
    silent.PlaySound("3rowSound", {});
    for (int i = 0; i < 2; ++i) silent.PlaySound("ting", {});
    EXPECT_EQ(silent.PlayCount("ting"), 7);
    EXPECT_EQ(silent.PlayCount("3rowSound"), 1);
    silent.Clear();
    for (int i = 0; i < 3; ++i) silent.PlaySound("ting", {});
    EXPECT_EQ(silent.PlayCount("ting"), 3);
    EXPECT_EQ(silent.PlayCount("3rowSound"), 0);
    EXPECT_EQ(silent.PlayedTotal(), 3);
}

TEST(SoundManager, MutesAndUnmutesTheMusicButNotTheEffects) {
    SoundManager sound;
    sound.PlayMusic("Theme");
    sound.MuteMusic(true);
    // Played while the music is muted, and still counted.
    sound.PlaySound("ButtonClick");
    sound.MuteMusic(false);
    sound.MuteMusic(true);
    const SilentAudio& silent = *sound.Silent();
    EXPECT_EQ(silent.MuteCalls(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(silent.MusicMuted());
    EXPECT_TRUE(sound.IsMusicMuted());
    EXPECT_EQ(silent.PlayCount("ButtonClick"), 1);
    EXPECT_EQ(silent.Music(), "Theme");
    sound.StopMusic();
    EXPECT_EQ(silent.Music(), "");
}

TEST(SoundManager, ANewBackendTakesOverTheMuteAndTheMusic) {
    SoundManager sound;
    // Both are set before the next backend exists, so the manager has to remember them and pass
    // them on when it is installed, the mute exactly once.
    sound.MuteMusic(true);
    sound.PlayMusic("Theme");
    auto next = std::make_unique<SilentAudio>();
    SilentAudio* raw = next.get();
    sound.SetBackend(std::move(next));
    EXPECT_EQ(sound.Silent(), raw);
    EXPECT_EQ(raw->MuteCalls(), (std::vector<bool>{true}));
    EXPECT_EQ(raw->Music(), "Theme");
    sound.SetBackend(nullptr);
    ASSERT_NE(sound.Silent(), nullptr);
    EXPECT_TRUE(sound.Silent()->MusicMuted());
}

}  // namespace
