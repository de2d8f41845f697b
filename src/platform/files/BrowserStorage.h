#pragma once
// The data folder of the browser build on the page's persistent storage (IndexedDB): the browser
// keeps files in memory only, so the folder is read from the storage before the game starts and
// written back after every frame that changed a file in it. Built only for the browser.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace platform {

class BrowserStorage {
public:
    /// Mounts the persistent storage at `folder` (made when missing) and starts reading it in;
    /// Ready() says when that is done. The folder must not be in use before then. A browser
    /// without IndexedDB leaves the folder in memory alone (ready at once, nothing kept) and calls
    /// the page's Module.volleyNoStorage(), if it has one, to tell the player once.
    explicit BrowserStorage(std::filesystem::path folder);

    /// Whether the stored files are in the folder; the game may start once they are.
    bool Ready() const;
    /// Writes the folder back to the storage when a file in it was written, made or removed since
    /// the last call. Cheap when nothing changed: it compares sizes and times of a few files.
    void SaveIfChanged();
    /// Writes the folder back now, in the background.
    void Save();
    /// Writes every file of the folder in one transaction started at once, for a page that is
    /// being left: the browser ends the page before a background write (which first reads what
    /// is stored) gets to writing. Call it from the page's leaving event itself.
    void SaveBeforeLeaving();

private:
    using Listing = std::map<std::string, std::pair<std::uintmax_t, std::int64_t>>;
    Listing List() const;

    std::filesystem::path folder_;
    Listing saved_;
};

}  // namespace platform
