/*
 * Walks an ELF file from its header to its segment table, from there to the dynamic entries, and
 * from those to the string table that holds the names. Each step reads a bounded piece of the file
 * at a place the step before gave, so their order is fixed. A step that fails ends the walk with
 * an empty list, not a partial one.
 */
#include "platform/render/ElfNeeded.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace platform {
namespace {

// The parts of the format read here, with their offsets in the file's own structures.
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kSegmentSize = 56;
constexpr std::size_t kDynamicSize = 16;
constexpr std::uint32_t kLoadSegment = 1;
constexpr std::uint32_t kDynamicSegment = 2;
constexpr std::uint64_t kNeeded = 1;
constexpr std::uint64_t kStringTable = 5;
constexpr std::uint64_t kStringTableSize = 10;
// Bounds no real library comes near; a damaged count cannot make the read large.
constexpr std::uint64_t kMostSegments = 1024;
constexpr std::uint64_t kMostDynamicBytes = 1 << 20;
constexpr std::uint64_t kMostStringBytes = 16 << 20;

// Copying the bytes lets a field be read at an unaligned offset. Nothing is checked here: the
// caller must know that `at` + sizeof(T) lies within `bytes`.
template <typename T>
T Read(const std::string& bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

struct Segment {
    std::uint32_t type;
    std::uint64_t offset;
    std::uint64_t address;
    std::uint64_t size;  // in the file
};

class File {
public:
    explicit File(const std::filesystem::path& path) : in_(path, std::ios::binary) {}

    /// `size` bytes from `offset`, or nothing when the file ends before them.
    std::optional<std::string> Bytes(std::uint64_t offset, std::uint64_t size) {
        std::string bytes(size, '\0');
        // A failed stream refuses to seek, so the state left by an earlier short read is cleared
        // first. A file that did not open fails again at the seek.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        if (!in_ || !in_.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
        return bytes;
    }

private:
    std::ifstream in_;
};

bool NativeElf(const std::string& header) {
    constexpr std::array<char, 4> kMagic{'\x7f', 'E', 'L', 'F'};
    constexpr char k64Bit = 2;
    constexpr char kLittleEndian = 1;
    // Read takes fields in the machine's own byte order, so a little-endian file is accepted only
    // on a little-endian machine.
    return std::memcmp(header.data(), kMagic.data(), kMagic.size()) == 0 && header[4] == k64Bit &&
           header[5] == kLittleEndian && std::endian::native == std::endian::little;
}

std::vector<Segment> Segments(File& file, const std::string& header) {
    const auto offset = Read<std::uint64_t>(header, 32);
    const auto entrySize = Read<std::uint16_t>(header, 54);
    const auto count = Read<std::uint16_t>(header, 56);
    // Entries may be longer than the fields used here, so the loop steps by the file's own entry
    // size; too short a one could let the last reads run past the table.
    if (entrySize < kSegmentSize || count > kMostSegments) return {};
    const std::optional<std::string> table = file.Bytes(offset, std::uint64_t{entrySize} * count);
    if (!table) return {};
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * entrySize;
        segments.push_back({Read<std::uint32_t>(*table, at), Read<std::uint64_t>(*table, at + 8),
                            Read<std::uint64_t>(*table, at + 16), Read<std::uint64_t>(*table, at + 32)});
    }
    return segments;
}

/// Where in the file the loaded address `address` comes from.
std::optional<std::uint64_t> FileOffset(const std::vector<Segment>& segments, std::uint64_t address) {
    // A segment at address 0x2000 with offset 0x1000 and size 0x500 maps 0x2010 to 0x1010.
    // Subtracting before comparing avoids the overflow that address + size could have.
    for (const Segment& s : segments)
        if (s.type == kLoadSegment && address >= s.address && address - s.address < s.size)
            return s.offset + (address - s.address);
    return std::nullopt;
}

}  // namespace

std::vector<std::string> ElfNeeded::Of(const std::filesystem::path& library) {
    File file(library);
    const std::optional<std::string> header = file.Bytes(0, kHeaderSize);
    if (!header || !NativeElf(*header)) return {};
    const std::vector<Segment> segments = Segments(file, *header);
    const Segment* dynamic = nullptr;
    for (const Segment& s : segments)
        if (s.type == kDynamicSegment) dynamic = &s;
    if (!dynamic || dynamic->size > kMostDynamicBytes) return {};
    const std::optional<std::string> entries = file.Bytes(dynamic->offset, dynamic->size);
    if (!entries) return {};

    // Names stay offsets until the loop ends, because the entry that locates the string table may
    // come after those that use it.
    std::vector<std::uint64_t> needed;
    std::uint64_t strings = 0;
    std::uint64_t stringsSize = 0;
    for (std::size_t at = 0; at + kDynamicSize <= entries->size(); at += kDynamicSize) {
        const auto tag = Read<std::uint64_t>(*entries, at);
        const auto value = Read<std::uint64_t>(*entries, at + 8);
        if (tag == 0) break;
        if (tag == kNeeded) needed.push_back(value);
        if (tag == kStringTable) strings = value;
        if (tag == kStringTableSize) stringsSize = value;
    }
    // The entry holds the table's address once loaded, not its place in the file, so the load
    // segments translate it.
    const std::optional<std::uint64_t> stringsAt = FileOffset(segments, strings);
    if (!stringsAt || stringsSize == 0 || stringsSize > kMostStringBytes) return {};
    const std::optional<std::string> table = file.Bytes(*stringsAt, stringsSize);
    if (!table) return {};

    std::vector<std::string> names;
    for (const std::uint64_t name : needed) {
        // A name must start inside the table and end at a zero byte there. If "libm.so.6" starts
        // at 1, its zero byte is at 10 and 9 characters are taken.
        if (name >= table->size()) return {};
        const std::size_t end = table->find('\0', name);
        if (end == std::string::npos) return {};
        names.push_back(table->substr(name, end - name));
    }
    return names;
}

}  // namespace platform
