// The saved game and the preference store: a save and a load of a full field (12 lines of 7 cells)
// through the file store, the XML form alone, and a preference write and read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/DataHandle.h"
#include "persistence/LevelData.h"
#include "persistence/XmlSerializer.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

namespace {

// Builds the same record on every call, so the save, load and XML timings all work on equal data:
// 84 items, of which 12 are pickups and 72 are blocks.
volley::LevelData FullField() {
    volley::LevelData field;
    for (int line = 0; line < 12; ++line) {
        std::vector<volley::ItemSaveData> items;
        for (int cell = 0; cell < 7; ++cell) {
            const bool pickup = cell == line % 7;
            items.push_back({pickup ? volley::PoolID::ExtraBall : volley::PoolID::Block, cell,
                             pickup ? 0 : 100 + line * 7 + cell});
        }
        field.lines.push_back(items);
    }
    field.userPoint = 4321;
    field.amountBalls = 57;
    return field;
}

/// A data folder of the benchmark's own under the system's temporary folder, and a scene to hold the
/// file store; removed at the end.
class Setting {
public:
    Setting() {
        // Set before the scene loads, so that nothing started by the scene sees the machine's own
        // data folder.
        platform::DataFolder::SetOverride(folder_.Path());
        platform::Log::SetStderr(false);
        engine_.RegisterScene("Bench", [](platform::Scene&) {});
        engine_.LoadScene("Bench");
    }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    // Declared before the engine, so it is destroyed after it: the folder still exists while the
    // engine shuts down.
    testing_support::TempDir folder_;
    platform::Engine engine_;
};

void BM_SaveFullField(benchmark::State& state) {
    Setting setting;
    const volley::LevelData field = FullField();
    volley::DataHandle* handle = volley::DataHandle::Instance();
    for (auto _ : state) handle->SaveData("SavedLevel.xml", field);
    // Serialises once more after the timed loop, so measuring the size adds nothing to the save
    // time.
    state.counters["bytes"] = static_cast<double>(volley::XmlSerializer::Serialize(field).size());
}
BENCHMARK(BM_SaveFullField)->Unit(benchmark::kMicrosecond);

void BM_LoadFullField(benchmark::State& state) {
    Setting setting;
    volley::DataHandle* handle = volley::DataHandle::Instance();
    // Written once, untimed, so that the loop has a file to load.
    handle->SaveData("SavedLevel.xml", FullField());
    for (auto _ : state) benchmark::DoNotOptimize(handle->LoadData<volley::LevelData>("SavedLevel"));
}
BENCHMARK(BM_LoadFullField)->Unit(benchmark::kMicrosecond);

void BM_SerializeFullField(benchmark::State& state) {
    const volley::LevelData field = FullField();
    for (auto _ : state) benchmark::DoNotOptimize(volley::XmlSerializer::Serialize(field));
}
BENCHMARK(BM_SerializeFullField)->Unit(benchmark::kMicrosecond);

void BM_DeserializeFullField(benchmark::State& state) {
    const std::string text = volley::XmlSerializer::Serialize(FullField());
    for (auto _ : state) {
        // A new record for each pass, so none starts with lines left by the one before; making and
        // destroying it is part of the measured time.
        volley::LevelData record;
        volley::XmlSerializer::Deserialize(text, record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_DeserializeFullField)->Unit(benchmark::kMicrosecond);

void BM_PreferenceWrite(benchmark::State& state) {
    Setting setting;
    // Declared after the setting, so the store is gone before its folder is removed.
    platform::Preferences store(setting.Folder() / platform::Preferences::kFileName);
    int value = 0;
    // The value goes up before each write (1, 2, 3...), so no write repeats the one before.
    for (auto _ : state) store.SetInt("GEM", ++value);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferenceRead(benchmark::State& state) {
    Setting setting;
    platform::Preferences store(setting.Folder() / platform::Preferences::kFileName);
    // Stored ahead of the loop so that the timed read asks for a key that has been set; 5 differs
    // from the fallback of 0.
    store.SetInt("GEM", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("GEM", 0));
}
BENCHMARK(BM_PreferenceRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
