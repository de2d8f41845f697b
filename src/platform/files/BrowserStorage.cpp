#include "platform/files/BrowserStorage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <system_error>
#include <utility>

namespace platform {

BrowserStorage::BrowserStorage(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Reading in is asynchronous in the browser; the flag on the module object tells when it ends.
    // A storage that cannot be read (a private window) leaves the folder empty: the game starts
    // as on a first run rather than not at all.
    EM_ASM(
        {
            const folder = UTF8ToString($0);
            // Without IndexedDB (some private or locked-down browsers) the storage would abort the
            // page at its first read; the game plays on with its files in memory instead.
            if (typeof indexedDB == "undefined" || !indexedDB) {
                console.warn("volley: this browser has no IndexedDB; the saved games are not kept");
                Module.volleyStorageReady = true;
                if (typeof Module.volleyNoStorage == "function") Module.volleyNoStorage();
                return;
            }
            Module.volleyStorageReady = false;
            FS.mount(IDBFS, {}, folder);
            FS.syncfs(
                true, function(error) {
                    if (error) console.warn("volley: the saved games could not be read: " + error);
                    Module.volleyStorageReady = true;
                });
        },
        folder_.c_str());
}

bool BrowserStorage::Ready() const {
    return EM_ASM_INT({ return Module.volleyStorageReady ? 1 : 0; }) != 0;
}

void BrowserStorage::SaveIfChanged() {
    Listing now = List();
    if (now == saved_) return;
    saved_ = std::move(now);
    Save();
}

void BrowserStorage::Save() {
    // One write at a time: a write asked for while one runs is made once that one ends, so the
    // last state of the folder always reaches the storage.
    EM_ASM({
        if (Module.volleyStorageWriting) {
            Module.volleyStorageAgain = true;
            return;
        }
        Module.volleyStorageWriting = true;
        const write = function() {
            FS.syncfs(
                false, function(error) {
                    if (error) console.warn("volley: the saved games could not be written: " + error);
                    if (Module.volleyStorageAgain) {
                        Module.volleyStorageAgain = false;
                        write();
                        return;
                    }
                    Module.volleyStorageWriting = false;
                });
        };
        write();
    });
}

void BrowserStorage::SaveBeforeLeaving() {
    saved_ = List();
    EM_ASM(
        {
            const folder = UTF8ToString($0);
            const database = IDBFS.dbs[folder];
            if (!database) return;  // never read in: there is nothing of the player's to keep
            const transaction = database.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            for (const name of FS.readdir(folder)) {
                const path = folder + "/" + name;
                if (!FS.isFile(FS.stat(path).mode)) continue;
                IDBFS.loadLocalEntry(
                    path, function(error, entry) {
                        if (!error) IDBFS.storeRemoteEntry(store, path, entry, function(){});
                    });
            }
            // Sent now rather than at the end of the event, which a page being left may not see.
            if (transaction.commit) transaction.commit();
        },
        folder_.c_str());
}

BrowserStorage::Listing BrowserStorage::List() const {
    Listing listing;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::uintmax_t size = it->file_size(error);
        const auto time = it->last_write_time(error).time_since_epoch().count();
        listing[it->path().string()] = {size, static_cast<std::int64_t>(time)};
    }
    return listing;
}

}  // namespace platform

#endif
