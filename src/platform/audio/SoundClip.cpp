#include "platform/audio/SoundClip.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace platform {

SoundClip::SoundClip(std::string_view name) {
    // Registered once per clip, usually from a function's static: a lock is cheap there.
    static std::mutex guard;
    // A deque keeps its names in place as it grows, so that every clip can point at its own.
    static std::deque<std::string> names;
    static std::map<std::string_view, std::uint32_t, std::less<>> numbers;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = numbers.find(name);
    if (found == numbers.end()) {
        names.emplace_back(name);
        found = numbers.emplace(names.back(), static_cast<std::uint32_t>(names.size() - 1)).first;
    }
    id_ = found->second;
    name_ = &names[found->second];
}

}  // namespace platform
