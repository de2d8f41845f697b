/*
 * Finds and loads text resources below a folder set at start-up, and reads other packaged files
 * from a folder the caller names. LoadText goes through Find, which needs SetRoot first, then
 * through a bounded read and a UTF-8 check. LoadFile shares the name check and the bounded read
 * but uses neither the root nor the text check.
 */
#include "platform/files/PackagedResources.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/files/BoundedRead.h"

namespace platform {
namespace {

std::filesystem::path& RootSlot() {
    // Shared by SetRoot, Root, Find and LoadText; it is made on first use and stays empty until
    // SetRoot is called.
    static std::filesystem::path root;
    return root;
}

/// The file extensions of text resources, in the order in which they are tried.
constexpr std::array<const char*, 2> kExtensions = {".xml", ".txt"};

bool IsValidPart(std::string_view part) {
    return !part.empty() && part != "." && part != "..";
}

/// Whether `inner` lies inside `outer` (both canonical).
bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole path components, not characters: /a/res2/x is not inside /a/res, though the
    // text starts alike. The folder itself is not inside either, since nothing of inner is left
    // over.
    auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end() && innerAt != inner.end();
}

/// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // Continuation bytes 0x80 to 0xBF land here, as do 0xC0 and 0xC1, which could only start
    // overlong forms, and everything above 0xF4.
    return 0;
}

/// Whether the second byte of a sequence is allowed after `lead` (no overlong forms, no surrogates,
/// nothing above U+10FFFF).
bool SecondByteFits(unsigned char lead, unsigned char second) {
    // For example, E0 80 80 would be an overlong NUL and is refused here, as 0x80 is below 0xA0.
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return second >= 0x80 && second <= 0xBF;
}

// Accepts well-formed UTF-8 without NUL bytes; empty content counts as text.
bool IsText(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead == 0) return false;
        const int length = SequenceLength(lead);
        // The length is checked before the inner loop reads ahead, so a sequence cut off by the
        // end of the content is refused instead of read past it.
        if (length == 0 || i + length > bytes.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            const bool fits = k == 1 ? SecondByteFits(lead, next) : (next >= 0x80 && next <= 0xBF);
            if (!fits) return false;
        }
        i += length;
    }
    return true;
}

/// The content of `file`, with errors that name `what` ("the resource \"Base\"").
std::string ReadBounded(const std::string& file, const std::string& what, std::size_t maxBytes) {
    BoundedRead read = BoundedRead::From(file, maxBytes);
    switch (read.status) {
        case BoundedRead::Status::Ok:
            return std::move(read.text);
        case BoundedRead::Status::CannotOpen:
        case BoundedRead::Status::CannotRead:
            throw ResourceError("cannot read " + what + ": " + std::strerror(read.error));
        case BoundedRead::Status::NotAFile:
            throw ResourceError("cannot read " + what + ": not a file");
        case BoundedRead::Status::TooLarge:
            break;
    }
    // A type of its own lets a caller tell an oversized file from an unreadable one.
    throw ResourceTooLarge(what + " is larger than " + std::to_string(maxBytes) + " bytes");
}

}  // namespace

void PackagedResources::SetRoot(std::filesystem::path assetsFolder) {
    RootSlot() = std::move(assetsFolder);
}

const std::filesystem::path& PackagedResources::Root() {
    return RootSlot();
}

bool PackagedResources::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string_view part =
            name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // An empty part refuses "a//b" and a trailing slash: for "a/" the second round starts at
        // 2, the end of the name, and finds nothing there.
        if (!IsValidPart(part)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::filesystem::path PackagedResources::Find(std::string_view name) {
    if (!IsValidName(name) || RootSlot().empty()) return {};
    std::error_code error;
    // Both sides must be canonical for IsInside to compare them. Resolving on each call means a
    // later SetRoot takes effect at once.
    const std::filesystem::path folder = std::filesystem::canonical(RootSlot() / kFolderName, error);
    if (error) return {};
    for (const char* extension : kExtensions) {
        // The extension is added to the text of the name, so "a.b" gives "a.b.xml" and keeps its
        // own dot part. When both files exist, .xml wins over .txt.
        const std::filesystem::path candidate = folder / (std::string(name) + extension);
        const std::filesystem::path real = std::filesystem::canonical(candidate, error);
        // A missing file ends up here too, because canonical fails on it. The name check alone
        // cannot see a symbolic link that leads out of the folder; the resolved path shows it.
        if (error || !IsInside(real, folder)) continue;
        if (std::filesystem::is_regular_file(real, error)) return real;
    }
    return {};
}

std::string PackagedResources::LoadText(std::string_view name) {
    // Find answers a bad name, an unset root and a missing file alike with an empty path, so the
    // first two are tested here to get messages of their own.
    if (!IsValidName(name)) throw ResourceError("not a resource name: \"" + std::string(name) + "\"");
    if (RootSlot().empty()) throw ResourceError("the packaged resources have no folder yet");
    const std::filesystem::path file = Find(name);
    if (file.empty()) throw ResourceError("no packaged resource \"" + std::string(name) + "\"");
    std::string text = ReadBounded(file.string(), "the resource \"" + std::string(name) + "\"", kMaxBytes);
    if (!IsText(text)) throw ResourceError("the resource \"" + std::string(name) + "\" is not text");
    return text;
}

std::string PackagedResources::LoadFile(const std::filesystem::path& folder, std::string_view fileName,
                                        std::size_t maxBytes) {
    if (!IsValidName(fileName))
        throw ResourceError("not a packaged file name: \"" + std::string(fileName) + "\"");
    // The name is used as given, with its extension, and no other extension is tried.
    const std::string file = (folder / std::string(fileName)).string();
    return ReadBounded(file, "the packaged file " + file, maxBytes);
}

}  // namespace platform
