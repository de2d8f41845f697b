#pragma once
// The audio backend that plays nothing and keeps a bounded record of the calls, for tests and
// headless runs: how many times each clip played, and the last few plays and mutes in order. A long
// run plays hundreds of thousands of sounds, so the record never grows with the run.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SilentAudio : public AudioBackend {
public:
    SilentAudio() = default;
    /// Not copied: the record points into its own counts.
    SilentAudio(const SilentAudio&) = delete;
    SilentAudio& operator=(const SilentAudio&) = delete;

    struct PlayedSound {
        std::string clip;
        SoundParams params;
    };

    /// How many of the latest sound effects, and of the latest mutes, the record keeps in order.
    static constexpr std::size_t kRecent = 64;

    void PlaySound(std::string_view clip, const SoundParams& params) override;
    void PlayClip(const SoundClip& clip, const SoundParams& params) override;
    void PlayMusic(const std::string& name) override;
    void StopMusic() override { music_.clear(); }
    void SetMusicMuted(bool muted) override;

    /// The latest sound effects played (at most kRecent), oldest first.
    std::vector<PlayedSound> Sounds() const;
    /// How many times the clip named `clip` was played since the last Clear, however long ago.
    int PlayCount(std::string_view clip) const;
    /// How many sound effects were played since the last Clear.
    long long PlayedTotal() const { return total_; }
    /// The latest mutes (true) and unmutes (false), at most kRecent, in order.
    const std::vector<bool>& MuteCalls() const { return muteCalls_; }
    bool MusicMuted() const { return muted_; }
    /// The music playing now; empty for none.
    const std::string& Music() const { return music_; }
    /// Forgets the sounds and mutes recorded; the music and its mute stay.
    void Clear();

private:
    using Count = std::pair<const std::string, int>;
    // A play in the ring: the clip's name is its entry of counts_, which stays put until a Clear
    // empties both, so that a play copies and compares no name.
    struct RecentPlay {
        const Count* clip;
        SoundParams params;
    };
    /// The entry of `clip` in counts_, made at 0 if there is none.
    Count& EntryOf(std::string_view clip);
    /// Counts a play of the clip of `count` and keeps it in the ring.
    void Record(Count& count, const SoundParams& params);

    /// The entry of counts_ for the clip numbered `clip.Id()`, found once since the last Clear.
    Count& EntryOfClip(const SoundClip& clip);

    // A ring of the latest plays, of which the first filled_ are written; a play allocates nothing.
    std::array<RecentPlay, kRecent> recent_{};
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
    long long total_ = 0;
    std::map<std::string, int, std::less<>> counts_;
    /// The entry of counts_ counted last (nullptr after a Clear), tried before the map is searched.
    Count* lastCount_ = nullptr;
    /// The entries of counts_ found for clips played by number, by the clip's number (nullptr: not
    /// yet asked for since the last Clear).
    std::vector<Count*> byClip_;
    std::vector<bool> muteCalls_;
    std::string music_;
    bool muted_ = false;
};

}  // namespace platform
