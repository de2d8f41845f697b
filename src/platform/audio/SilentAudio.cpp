/*
 * Counts plays in a map and keeps the latest in a ring whose slots point at the map's entries.
 * Plays by name and by number both end in Record; they differ only in the shortcut that spares
 * them a map search.
 */
#include "platform/audio/SilentAudio.h"

namespace platform {

void SilentAudio::PlaySound(std::string_view clip, const SoundParams& params) {
    // A game plays one clip over and over (a block struck): the last one counted is tried first.
    if (!lastCount_ || lastCount_->first != clip) lastCount_ = &EntryOf(clip);
    Record(*lastCount_, params);
}

void SilentAudio::PlayClip(const SoundClip& clip, const SoundParams& params) {
    const std::size_t id = clip.Id();
    Record(id < byClip_.size() && byClip_[id] ? *byClip_[id] : EntryOfClip(clip), params);
}

SilentAudio::Count& SilentAudio::EntryOfClip(const SoundClip& clip) {
    // Numbers are shared by the whole process, so a first play of clip 5 grows the table to 6
    // slots, the unasked ones null.
    if (clip.Id() >= byClip_.size()) byClip_.resize(clip.Id() + 1, nullptr);
    Count*& entry = byClip_[clip.Id()];
    if (!entry) entry = &EntryOf(clip.Name());
    return *entry;
}

SilentAudio::Count& SilentAudio::EntryOf(std::string_view clip) {
    auto count = counts_.find(clip);
    if (count == counts_.end()) count = counts_.emplace(std::string(clip), 0).first;
    return *count;
}

void SilentAudio::Record(Count& count, const SoundParams& params) {
    ++count.second;
    ++total_;
    recent_[next_] = {&count, params};
    // Play 65 lands in slot 0 again, dropping the first play from the ring but not from its count.
    next_ = (next_ + 1) % kRecent;
    if (filled_ < kRecent) ++filled_;
}

void SilentAudio::PlayMusic(const std::string& name) {
    music_ = name;
}

void SilentAudio::SetMusicMuted(bool muted) {
    if (muteCalls_.size() == kRecent) muteCalls_.erase(muteCalls_.begin());
    muteCalls_.push_back(muted);
    muted_ = muted;
}

std::vector<SilentAudio::PlayedSound> SilentAudio::Sounds() const {
    std::vector<PlayedSound> inOrder;
    inOrder.reserve(filled_);
    // Full, the oldest is the slot written next; not yet full, it is the first.
    const std::size_t oldest = filled_ < kRecent ? 0 : next_;
    // After 70 plays next_ is 6, so this reads slots 6 to 63, then 0 to 5.
    for (std::size_t i = 0; i < filled_; ++i) {
        const RecentPlay& play = recent_[(oldest + i) % kRecent];
        inOrder.push_back({play.clip->first, play.params});
    }
    return inOrder;
}

int SilentAudio::PlayCount(std::string_view clip) const {
    auto count = counts_.find(clip);
    return count == counts_.end() ? 0 : count->second;
}

void SilentAudio::Clear() {
    filled_ = 0;
    next_ = 0;
    total_ = 0;
    // This frees the entries that the ring, lastCount_ and byClip_ point at, so all three are
    // reset along with it.
    counts_.clear();
    lastCount_ = nullptr;
    byClip_.clear();
    muteCalls_.clear();
}

}  // namespace platform
