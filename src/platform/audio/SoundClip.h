#pragma once
// A sound effect asked for by number. The name of a clip played very often (a block struck, a
// thousand times a second late in a game) is registered once, and every play after that hands
// the backend the clip's number with its name, so that a backend that keeps what it found for a
// number compares no name.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class SoundClip {
public:
    /// The clip named `name`: the same number, in the whole process, for the same name.
    explicit SoundClip(std::string_view name);

    /// Numbers run from 0 up in the order the names were first registered.
    std::uint32_t Id() const { return id_; }
    /// The clip's name, kept for the life of the process.
    std::string_view Name() const { return *name_; }

private:
    std::uint32_t id_ = 0;
    const std::string* name_ = nullptr;
};

}  // namespace platform
