// volley_icon: writes the game's icon as a PNG, drawn from the game's own pictures at build time,
// for the desktop entry of an installed copy.
//   volley_icon <pictures.json> <out.png> <size>

#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/files/PackagedResources.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/PngWriter.h"
#include "tools/IconPainter.h"

namespace {

// Hands back exit status 1, so that main can report and return in one statement.
int Fail(const std::string& message) {
    std::cerr << "volley_icon: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: volley_icon <pictures.json> <out.png> <size>");
    const std::string_view sizeText = argv[3];
    int size = 0;
    // from_chars stops at the first character that is not part of the number and still succeeds:
    // "64px" gives 64 with `end` at the "p". Comparing `end` with the end of the text refuses
    // that, and an empty argument fails through `error`.
    auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 1024)
        return Fail("the size is a whole number from 16 to 1024, got '" + std::string(sizeText) + "'");
    try {
        // LoadFile takes the folder and the file name apart, so the path is split for it.
        const std::filesystem::path pictures = argv[1];
        platform::PictureLibrary library;
        library.LoadJson(
            platform::PackagedResources::LoadFile(pictures.parent_path(), pictures.filename().string(),
                                                  platform::PackagedResources::kMaxBytes),
            pictures.string());
        const platform::Image icon = volley_tools::IconPainter(library).Paint(size);
        // A failed write comes back as false, while a picture missing from the library is thrown
        // by the painter and reported by the catch below.
        if (!platform::PngWriter::Write(icon, argv[2])) return Fail(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
    return 0;
}
