#include "app/AppServices.h"

#include "app/LogFile.h"
#include "app/OutputGuard.h"
#include "app/StartupError.h"
#include "persistence/ConfigError.h"
#include "persistence/SaveData.h"
#include "platform/files/AssetsSearch.h"
#include "platform/files/DataFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/log/Log.h"
#include "platform/render/FontFile.h"

namespace volley {

AppServices::StoreInUse::StoreInUse(platform::Preferences& store) {
    SaveData::UseStore(&store);
}

AppServices::StoreInUse::~StoreInUse() {
    SaveData::UseStore(nullptr);
}

AppServices::AppServices(const AppOptions& options) {
    platform::Log::SetStderrLevel(options.verbose ? platform::LogLevel::Information
                                                  : platform::LogLevel::Warning);
    if (!options.dataDir.empty()) platform::DataFolder::SetOverride(options.dataDir);
    RefuseOutputsOnKeptFiles(options);
    if (!options.logFile.empty()) {
        OpenLog(options.logFile, options.logLimit);
    } else {
        OpenLogInDataFolder(options.logLimit);
    }
    assetsFolder_ = options.assetsDir.empty() ? FindAssets() : options.assetsDir;
    platform::Log::Info("assets: " + assetsFolder_.string());
    platform::PackagedResources::SetRoot(assetsFolder_);
    OpenAssets(assetsFolder_ / "config");
    OpenStore();
    // The font is looked for before anything runs, so that a missing one stops the start.
    if (!options.headless || !options.screenshot.empty()) FindFont();
}

AppServices::~AppServices() = default;

void AppServices::RefuseOutputsOnKeptFiles(const AppOptions& options) {
    std::filesystem::path folder;
    try {
        folder = platform::DataFolder::Chosen();
    } catch (const platform::DataFolderError&) {
        // No data folder at all: opening the store stops the start with its own message.
        return;
    }
    const std::string refused = RefusedOutput(options, folder);
    if (!refused.empty()) throw StartupError(refused, 2);
}

void AppServices::OpenLog(const std::filesystem::path& path, std::size_t capBytes) {
    // A file the player names is theirs: it is written over, never renamed.
    logFile_ = std::make_unique<LogFile>(path, platform::OutputFile::Previous::Replace, capBytes);
    logNamed_ = true;
    logPath_ = path;
    // The same code as a log that cannot be written to the end: the option was fine, the file is not.
    if (!logFile_->IsOpen()) throw StartupError("--log-file: cannot write " + path.string(), 1);
}

void AppServices::OpenLogInDataFolder(std::size_t capBytes) {
    std::filesystem::path path;
    try {
        path = platform::DataFile::PathOf(LogFile::kDataFileName);
    } catch (const platform::DataFileError&) {
        // A data folder that cannot be made stops the start when the store is opened, with its own
        // message; the log has nowhere to go before then.
        return;
    }
    logFile_ = std::make_unique<LogFile>(path, platform::OutputFile::Previous::KeepOne, capBytes);
    logPath_ = path;
    if (logFile_->IsOpen()) return;
    // The game plays as well without its log.
    logFile_.reset();
    platform::Log::Warning("the debug log cannot be written to " + path.string());
}

std::filesystem::path AppServices::FindAssets() {
    const std::vector<std::filesystem::path> candidates = AssetsFolderCandidates();
    if (auto found = platform::AssetsSearch::FirstPresent(candidates)) return *found;
    throw StartupError("The game's assets are missing: no config/ folder in " +
                           platform::AssetsSearch::Describe(candidates) + " (--assets names another folder)",
                       1);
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
    if (!logFile_ || logFile_->Close()) return true;
    if (logNamed_) return false;
    // The data folder's log is the game's own record: a full disk there does not fail the run.
    platform::Log::Warning("the debug log could not be written whole to " + logPath_.string());
    return true;
}

}  // namespace volley
