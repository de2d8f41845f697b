#include "app/AppServices.h"

#include "app/LogFile.h"
#include "app/StartupError.h"
#include "persistence/ConfigError.h"
#include "persistence/SaveData.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/render/FontFile.h"

namespace volley {

AppServices::StoreInUse::StoreInUse(platform::Preferences& store) {
    SaveData::UseStore(&store);
}

AppServices::StoreInUse::~StoreInUse() {
    SaveData::UseStore(nullptr);
}

AppServices::AppServices(const AppOptions& options)
    : assetsFolder_(options.assetsDir.empty() ? DefaultAssetsFolder() : options.assetsDir) {
    if (!options.logFile.empty()) OpenLog(options.logFile);
    if (!options.dataDir.empty()) platform::DataFolder::SetOverride(options.dataDir);
    platform::PackagedResources::SetRoot(assetsFolder_);
    OpenAssets(assetsFolder_ / "config");
    OpenStore();
    // The font is looked for before anything runs, so that a missing one stops the start.
    if (!options.headless || !options.screenshot.empty()) FindFont();
}

AppServices::~AppServices() = default;

void AppServices::OpenLog(const std::filesystem::path& path) {
    logFile_ = std::make_unique<LogFile>(path);
    if (!logFile_->IsOpen()) throw StartupError("--log-file: cannot write " + path.string(), 2);
}

void AppServices::OpenAssets(const std::filesystem::path& folder) {
    try {
        assets_.emplace(folder);
    } catch (const ConfigError& error) {
        // The message starts with the bare file name; the folder makes it the file that was read.
        std::string message = error.what();
        if (message.rfind(error.File(), 0) == 0) message = (folder / message).string();
        throw StartupError("The game's authored data is wrong: " + message, 1);
    }
}

void AppServices::OpenStore() {
    std::filesystem::path file;
    try {
        file = platform::DataFolder::Path() / platform::Preferences::kFileName;
        store_.emplace(file);
    } catch (const std::runtime_error& error) {
        // The data folder's errors name the folder; a store's own error may not name its file.
        const std::string message = error.what();
        const bool named = file.empty() || message.find(file.string()) != std::string::npos;
        throw StartupError(named ? message : file.string() + ": " + message, 1);
    }
    storeInUse_.emplace(*store_);
}

void AppServices::FindFont() {
    try {
        fontFile_ = platform::FontFile::Find();
    } catch (const platform::FontMissing& error) {
        throw StartupError(error.what(), 1);
    }
}

bool AppServices::CloseLog() {
    return !logFile_ || logFile_->Close();
}

}  // namespace volley
