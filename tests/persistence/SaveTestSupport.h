#pragma once
// Helpers shared by the tests of the saved game and the preference store: fixture files, a data
// folder of the test's own, and fields of blocks to save.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "persistence/LevelData.h"
#include "platform/files/DataFolder.h"
#include "support/TempDir.h"

namespace persistence_test {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string Fixture(const std::string& name) {
    return ReadBytes(FixturePath(name));
}

/// Points the data folder at a fresh temporary folder while it lives, then back at what it was.
class TempDataFolder {
public:
    TempDataFolder() : previous_(platform::DataFolder::Override()) {
        platform::DataFolder::SetOverride(dir_.Path());
    }
    ~TempDataFolder() { platform::DataFolder::SetOverride(previous_); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return dir_.Path(); }
    /// The path as the file store writes it in its log lines: folder + "/" + name.
    std::string File(const std::string& name) const { return dir_.Path().string() + "/" + name; }

private:
    testing_support::TempDir dir_;
    std::filesystem::path previous_;
};

/// The field of the layout fixture "one-line.xml": three blocks and a pickup.
inline volley::LevelData OneLineField() {
    volley::LevelData field;
    field.lines = {{{volley::PoolID::Block, 0, 7},
                    {volley::PoolID::Block, 2, 3},
                    {volley::PoolID::Block, 4, 12},
                    {volley::PoolID::ExtraBall, 5, 0}}};
    field.userPoint = 42;
    field.amountBalls = 9;
    field.numberOfBalls = 14;
    return field;
}

/// A full field: `lineCount` lines of `cells` cells, one pickup per line, numbers that follow `seed`.
inline volley::LevelData FullField(int seed, int lineCount = 12, int cells = 7) {
    volley::LevelData field;
    for (int line = 0; line < lineCount; ++line) {
        std::vector<volley::ItemSaveData> items;
        for (int cell = 0; cell < cells; ++cell) {
            const bool pickup = cell == (line + seed) % cells;
            items.push_back({pickup ? volley::PoolID::ExtraBall : volley::PoolID::Block, cell,
                             pickup ? 0 : seed + line * cells + cell + 1});
        }
        field.lines.push_back(items);
    }
    field.userPoint = seed;
    field.amountBalls = seed % 100 + 1;
    return field;
}

}  // namespace persistence_test
