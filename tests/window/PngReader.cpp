/*
 * Decodes a PNG held wholly in memory into RGBA pixels. ReadPng walks the chunks, takes the size
 * and channel count from IHDR and joins the IDAT data, then inflates the result in one go.
 * Unfilter turns the inflated rows back into plain samples, and a last loop widens RGB to RGBA. A
 * failed check goes through Fail, which yields an empty image and a reason, so no partly decoded
 * picture is returned.
 */
#include "window/PngReader.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace window_tests {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Picks whichever of left, up and upper-left is closest to a + b - c. Ties go to a, then b, and
// the order must stay so for rows to decode correctly. With a=10, b=20, c=12 the estimate is 18,
// the distances are 8, 2 and 6, and b wins.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

/// Undoes the filter of every row in place; false on an unknown filter type.
bool Unfilter(std::vector<std::uint8_t>& raw, size_t stride, int height, int channels,
              std::vector<std::uint8_t>& out) {
    out.assign(stride * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // Each row in `raw` is its filter byte plus `stride` samples, so with a stride of 20 row 2
        // starts at byte 42.
        const std::uint8_t type = raw[static_cast<size_t>(y) * (stride + 1)];
        const std::uint8_t* in = &raw[static_cast<size_t>(y) * (stride + 1) + 1];
        std::uint8_t* row = &out[static_cast<size_t>(y) * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The left neighbour is a whole pixel back, not a byte, and is read from the output
            // because filters predict from restored samples. Outside the image, neighbours count
            // as 0.
            const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= static_cast<size_t>(channels)) ? up[i - channels] : 0;
            int predictor = 0;
            switch (type) {
                case 0:
                    predictor = 0;
                    break;
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    // The sum is an int, so 200 and 100 average to 150 without wrapping first.
                    predictor = (a + b) / 2;
                    break;
                case 4:
                    predictor = Paeth(a, b, c);
                    break;
                default:
                    return false;
            }
            // The cast wraps modulo 256, as the filters require: 200 + 100 gives 44.
            row[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
    }
    return true;
}

platform::Image Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return {};
}

}  // namespace

platform::Image ReadPng(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file that cannot be opened gives no bytes, so it ends here too.
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin()))
        return Fail(error, "not a PNG");
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> packed;
    // 12 is a chunk's fixed cost: length, type and CRC, four bytes each.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = U32(&bytes[at]);
        if (at + 12 + length > bytes.size()) return Fail(error, "a chunk runs past the end");
        const std::string type(bytes.begin() + static_cast<long>(at) + 4,
                               bytes.begin() + static_cast<long>(at) + 8);
        const std::uint8_t* data = &bytes[at + 8];
        // The CRC covers the type and the data but not the length field.
        const uLong crc = crc32(0L, &bytes[at + 4], length + 4);
        if (crc != U32(data + length)) return Fail(error, "bad CRC in " + type);
        if (type == "IHDR") {
            width = static_cast<int>(U32(data));
            height = static_cast<int>(U32(data + 4));
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
                return Fail(error, "only 8-bit RGB or RGBA without interlace is read");
            }
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The IDAT chunks form one zlib stream, split anywhere, so they are inflated only once
            // joined.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (width <= 0 || height <= 0) return Fail(error, "no header");
    const size_t stride = static_cast<size_t>(width) * channels;
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<size_t>(height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // `rawSize` goes in as the capacity and comes back as the bytes written, so a stream that is
    // too short is caught by the second test.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return Fail(error, "the pixels do not inflate to the image's size");
    }
    std::vector<std::uint8_t> pixels;
    if (!Unfilter(raw, stride, height, channels, pixels)) return Fail(error, "unknown row filter");
    platform::Image image{width, height, {}};
    image.rgba.reserve(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += static_cast<size_t>(channels)) {
        image.rgba.insert(image.rgba.end(), {pixels[i], pixels[i + 1], pixels[i + 2],
                                             channels == 4 ? pixels[i + 3] : std::uint8_t{255}});
    }
    return image;
}

}  // namespace window_tests
