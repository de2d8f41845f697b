// Fuzzes the replay reader: any bytes either read as a Replay or fail with ReplayError. Inputs whose
// first byte is odd are the file itself; the others are the game's unpacked bytes, packed here
// behind a good header, so that the fuzzer reaches past the zlib checksum into the game's fields.
// Whatever reads writes out and reads back to the same bytes.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"

namespace {

void Varint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

/// A file of format 1 around the unpacked game `body`.
std::string FileAround(std::string_view body) {
    std::string file(volley::ReplayFile::kMagic);
    file.push_back(static_cast<char>(volley::ReplayFile::kFormat));
    file.push_back(0);
    for (std::string_view text : {std::string_view("1.0.0"), std::string_view("0123456789abcdef")}) {
        Varint(file, text.size());
        file.append(text);
    }
    Varint(file, body.size());
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                  static_cast<uLong>(body.size()), 1) != Z_OK)
        std::abort();
    packed.resize(size);
    return file + packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = (data[0] & 1) ? std::string(rest) : FileAround(rest);
    volley::Replay replay;
    try {
        replay = volley::ReplayFile::Decode(bytes);
    } catch (const volley::ReplayError&) {
        return 0;
    }
    // A replay that was read must survive its own round trip; any exception here is a finding.
    const std::string written = volley::ReplayFile::Encode(replay);
    if (volley::ReplayFile::Encode(volley::ReplayFile::Decode(written)) != written) std::abort();
    return 0;
}
