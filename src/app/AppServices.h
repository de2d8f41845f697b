#pragma once
// What a run of the app opens before it builds the engine, and keeps until the engine is gone: the
// data folder, the log file (--log-file or the data folder's), the configuration assets, the preference store
// (handed to SaveData for exactly as long as it is open) and the font. Opening stops at the first thing that
// fails, with a StartupError; whatever was opened by then is closed again by its own destructor.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "persistence/ConfigAssets.h"
#include "platform/prefs/Preferences.h"

namespace volley {

class LogFile;

class AppServices {
public:
    /// Opens everything that `options` asks for. Throws StartupError naming the file at fault.
    explicit AppServices(const AppOptions& options);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    ConfigAssets& Assets() { return *assets_; }
    /// The folder of the authored data: --assets, or the first one found (AssetsFolderCandidates).
    const std::filesystem::path& AssetsFolder() const { return assetsFolder_; }
    /// The font of the window and of screenshots; empty for a headless run without a screenshot.
    const std::filesystem::path& FontFile() const { return fontFile_; }
    /// Closes the log file; false when a line of --log-file could not be written. True when there
    /// is no log file, and for the data folder's log, whose failure is a warning.
    bool CloseLog();

private:
    /// SaveData reads and writes the store only while this lives.
    class StoreInUse {
    public:
        explicit StoreInUse(platform::Preferences& store);
        ~StoreInUse();
        StoreInUse(const StoreInUse&) = delete;
        StoreInUse& operator=(const StoreInUse&) = delete;
    };

    /// Throws StartupError (exit 2) when an output option names a file the game keeps in its data
    /// folder; before anything is opened, so that nothing of the player's is touched.
    static void RefuseOutputsOnKeptFiles(const AppOptions& options);
    void OpenLog(const std::filesystem::path& path, std::size_t capBytes);
    void OpenLogInDataFolder(std::size_t capBytes);
    /// The first assets folder found; throws StartupError naming every place looked in.
    static std::filesystem::path FindAssets();
    void OpenAssets(const std::filesystem::path& folder);
    void OpenStore();
    void FindFont();

    std::filesystem::path assetsFolder_;
    std::unique_ptr<LogFile> logFile_;
    std::filesystem::path logPath_;
    bool logNamed_ = false;  // the file is --log-file's
    std::optional<ConfigAssets> assets_;
    std::optional<platform::Preferences> store_;
    std::optional<StoreInUse> storeInUse_;
    std::filesystem::path fontFile_;
};

}  // namespace volley
