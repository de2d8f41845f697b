// Fuzzes the saved-game reader: any bytes either read as a LevelData or fail with SaveFileError, and
// whatever is read writes out and reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/LevelData.h"
#include "persistence/SaveFileError.h"
#include "persistence/XmlSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    volley::LevelData record;
    try {
        volley::XmlSerializer::Deserialize(text, record);
    } catch (const volley::SaveFileError&) {
        return 0;
    }
    // A record that was read must survive its own round trip; any exception here is a finding.
    const std::string written = volley::XmlSerializer::Serialize(record);
    volley::LevelData again;
    volley::XmlSerializer::Deserialize(written, again);
    if (!(again == record)) std::abort();
    return 0;
}
