#pragma once
// The replay file: a small binary format, versioned, described in docs/replays.md. A header that
// names the format, the game version and the assets' digest (readable alone, so that a replay of
// another build is refused by name even when the rest is unknown), then the game itself packed with
// zlib.

#include <cstddef>
#include <string>
#include <string_view>

#include "replay/Replay.h"

namespace volley {

class ReplayFile {
public:
    /// The file's first bytes.
    static constexpr std::string_view kMagic = "VOLLEYRP";
    /// The format this build writes and reads.
    static constexpr int kFormat = 1;
    /// The largest file read, and the largest game unpacked from one, in bytes.
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;
    static constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;
    /// The file name suffix of replays.
    static constexpr std::string_view kSuffix = ".vreplay";

    /// What the header says.
    struct Header {
        int format = 0;
        std::string gameVersion;
        std::string assetsDigest;
    };

    /// The bytes of `replay`'s file.
    static std::string Encode(const Replay& replay);
    /// The header of `bytes`; throws ReplayError when they are not a replay of this format.
    static Header DecodeHeader(std::string_view bytes);
    /// The whole replay in `bytes`; throws ReplayError when they are not a replay of this format, or
    /// damaged or cut off anywhere. Never reads past `bytes` nor allocates more than kMaxBodyBytes.
    static Replay Decode(std::string_view bytes);
    /// Refuses a replay whose header says another game version or other assets than `gameVersion`
    /// and `assetsDigest`: throws ReplayError saying which, with both values.
    static void CheckPlayable(const Header& header, std::string_view gameVersion,
                              std::string_view assetsDigest);
};

}  // namespace volley
