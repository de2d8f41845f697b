#pragma once
// The file store: writes a record to an XML file in the app's data folder and reads it back, reads a
// record from a packaged text resource, copies a packaged resource into the data folder.
//
// A data file is named by a plain file name ("SavedLevel.xml"): no folder part, so every file of the
// store lives directly in the data folder. Saving replaces a file whole (platform::FileReplacement),
// so a crash or a kill in the middle of a save leaves the old record or the new one, never a part of
// either. Every failure is a SaveFileError whose message names the file.

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "persistence/SaveFileError.h"
#include "persistence/XmlSerializer.h"

namespace volley {

class DataHandle : public Singleton<DataHandle> {
public:
    DataHandle() = default;
    /// A manager: one per scene, never part of an object template.
    DataHandle(const DataHandle&) = delete;

    /// Writes `saveContent` to the data file `fileName` (used as given, suffix included), replacing
    /// the old content whole. Logs the path and "File not exists, create one" for a new file, or the
    /// path + " already exists.(Savefile)", then "save" once the new content is in place. On failure
    /// the old file is left as it was and SaveFileError is thrown.
    template <class T>
    void SaveData(const std::string& fileName, const T& saveContent) {
        WriteDataFile(fileName, XmlSerializer::Serialize(saveContent));
    }

    /// Reads one T from the data file `fileName` + ".xml". A missing file logs the path +
    /// " file not exists.(loadfile)"; a missing, unreadable or damaged file throws SaveFileError.
    template <class T>
    T LoadData(const std::string& fileName) {
        const std::string path = DataPath(fileName + ".xml");
        return Decode<T>(ReadDataFile(fileName + ".xml"), path);
    }

    /// Reads one T from the data file `fileName` + ".xml" as LoadData does, but writes no log line
    /// and needs no scene: nothing when the file is missing, unreadable or not a whole T.
    template <class T>
    static std::optional<T> TryLoadData(const std::string& fileName) {
        const std::optional<std::string> text = ReadDataFileQuietly(fileName + ".xml");
        if (!text) return std::nullopt;
        T record{};
        try {
            XmlSerializer::Deserialize(*text, record);
        } catch (const SaveFileError&) {
            return std::nullopt;
        }
        return record;
    }

    /// Reads one T from the packaged text resource `fileName` (no suffix). Logs as LoadData does when
    /// the data folder has no file `fileName` + ".xml". Throws SaveFileError for a resource that is
    /// missing, not text or not a T.
    template <class T>
    T LoadDataFromResources(const std::string& fileName) {
        NoteMissingDataFile(fileName);
        return Decode<T>(ReadResource(fileName), "resource \"" + fileName + "\"");
    }

    /// Copies the packaged text resource `fileNameAsset` into the data file `fileNameAsset` + ".xml",
    /// unless that file exists (logged as the path + " already exists.(genarate file)"; never
    /// replaced). A resource that is missing or not text throws SaveFileError and creates no file.
    void GenerateFileFromBase(const std::string& fileNameAsset);

    /// Whether the data file `fileName` + ".xml" exists; logs "file <path> is exist" or
    /// "file <path> is not exist".
    bool isFileExist(const std::string& fileName);

    /// The full path of the data file `fileName`: the data folder, "/", the name. Throws
    /// SaveFileError for a name that is empty, "." or "..", or holds "/", "\" or NUL.
    static std::string DataPath(const std::string& fileName);

private:
    void WriteDataFile(const std::string& fileName, const std::string& text);
    std::string ReadDataFile(const std::string& fileName);
    static std::optional<std::string> ReadDataFileQuietly(const std::string& fileName);
    void NoteMissingDataFile(const std::string& resourceName);
    std::string ReadResource(const std::string& resourceName);

    template <class T>
    static T Decode(const std::string& text, const std::string& source) {
        T record{};
        try {
            XmlSerializer::Deserialize(text, record);
        } catch (const SaveFileError& error) {
            throw SaveFileError(source + ": " + error.what());
        }
        return record;
    }
};

}  // namespace volley
