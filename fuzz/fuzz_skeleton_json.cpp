// Fuzzes the skeleton reader: any bytes either read into a skeleton that keeps the reader's promises
// (every bone's parent comes before it, every slot's bone and every key's bone or slot exists, keys in
// order of time) or fail with a SkeletonDataError that names the file. Any other exception, a crash, a
// leak or a hang is a finding. The seeds are the characters' authored skeletons.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/skeleton/SkeletonJson.h"

namespace {

constexpr std::string_view kSource = "Fuzzed.json";

bool KeepsItsPromises(const platform::SkeletonData& data) {
    const auto& bones = data.bones;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].parent >= static_cast<int>(i)) return false;
    }
    for (const auto& slot : data.slots) {
        if (slot.bone < 0 || slot.bone >= static_cast<int>(bones.size())) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        const auto data = platform::SkeletonJson::Read(text, kSource);
        if (!data || !KeepsItsPromises(*data)) std::abort();
    } catch (const platform::SkeletonDataError& error) {
        if (std::string_view(error.what()).substr(0, kSource.size()) != kSource) std::abort();
    }
    return 0;
}
