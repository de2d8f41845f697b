/*
 * Encodes an RGBA image as a PNG in memory and writes it to disk. Encode puts the signature first,
 * then the header, pixel data and end chunks; the pixels go through FilteredRows and Compress into
 * a single data chunk. Write encodes before it opens the file, so an image that Encode refuses
 * leaves an existing file untouched.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

// Most significant byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

/// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC starts here, at the type, and so leaves out the length written just before.
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

/// Every row behind a filter byte of 1 (each byte minus the one a pixel to its left): the
/// screenshots are mostly flat colour, which this turns into runs of zeros.
std::vector<std::uint8_t> FilteredRows(const Image& image) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> rows;
    rows.reserve((stride + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.Pixel(0, y);
        rows.push_back(1);
        for (size_t i = 0; i < stride; ++i) {
            // The first pixel of a row has no left neighbour and is stored as it is. Differences
            // wrap modulo 256: 10 after 250 is stored as 16, and a reader gets 10 back from 250 +
            // 16.
            const std::uint8_t left = i >= 4 ? row[i - 4] : 0;
            rows.push_back(static_cast<std::uint8_t>(row[i] - left));
        }
    }
    return rows;
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& raw) {
    // `size` goes in as the buffer's capacity, the worst case by compressBound, and comes back as
    // the bytes used, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        throw std::runtime_error("PNG: compression failed");
    }
    packed.resize(size);
    return packed;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const Image& image) {
    // FilteredRows reads whole rows by pointer and relies on this size check. The cast comes first
    // so that the product is worked out in size_t, not int.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        throw std::runtime_error("PNG: the image is empty or its pixels do not match its size");
    }
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    // 8 bits per channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Compress(FilteredRows(image)));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const Image& image, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace platform
