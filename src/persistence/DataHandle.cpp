#include "persistence/DataHandle.h"

#include "platform/files/DataFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/PackagedResources.h"
#include "platform/log/Log.h"

namespace volley {
namespace {

/// Runs `work` with the file layer's errors turned into the file store's own.
template <class Work>
auto AsSaveFileError(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const platform::DataFileError& error) {
        throw SaveFileError(error.what());
    } catch (const platform::DataFolderError& error) {
        throw SaveFileError(error.what());
    }
}

bool IsDataFile(const std::string& fileName) {
    return AsSaveFileError([&] { return platform::DataFile::Exists(fileName); });
}

}  // namespace

std::string DataHandle::DataPath(const std::string& fileName) {
    return AsSaveFileError([&] { return platform::DataFile::PathOf(fileName); });
}

void DataHandle::WriteDataFile(const std::string& fileName, const std::string& text) {
    const std::string path = DataPath(fileName);
    const bool existed = IsDataFile(fileName);
    platform::Log::Info(existed ? path + " already exists.(Savefile)" : path);
    AsSaveFileError([&] {
        platform::FileReplacement replacement(fileName);
        if (!existed) platform::Log::Info("File not exists, create one");
        replacement.Commit(text);
    });
    platform::Log::Info("save");
}

std::string DataHandle::ReadDataFile(const std::string& fileName) {
    const std::string path = DataPath(fileName);
    if (!IsDataFile(fileName)) platform::Log::Info(path + " file not exists.(loadfile)");
    return AsSaveFileError([&] { return platform::DataFile::Read(fileName, XmlSerializer::kMaxBytes); });
}

std::optional<std::string> DataHandle::ReadDataFileQuietly(const std::string& fileName) {
    try {
        if (!platform::DataFile::Exists(fileName)) return std::nullopt;
        return platform::DataFile::Read(fileName, XmlSerializer::kMaxBytes);
    } catch (const platform::DataFileError&) {
        return std::nullopt;
    } catch (const platform::DataFolderError&) {
        return std::nullopt;
    }
}

void DataHandle::NoteMissingDataFile(const std::string& resourceName) {
    // Only a name that stays inside the folders is looked for; any other fails as a resource next.
    if (!platform::PackagedResources::IsValidName(resourceName)) return;
    const std::string dataName = resourceName + ".xml";
    if (!IsDataFile(dataName)) {
        const std::string folder = AsSaveFileError([] { return platform::DataFolder::Path().string(); });
        platform::Log::Info(folder + "/" + dataName + " file not exists.(loadfile)");
    }
}

std::string DataHandle::ReadResource(const std::string& resourceName) {
    try {
        return platform::PackagedResources::LoadText(resourceName);
    } catch (const platform::ResourceError& error) {
        throw SaveFileError(error.what());
    }
}

void DataHandle::GenerateFileFromBase(const std::string& fileNameAsset) {
    const std::string fileName = fileNameAsset + ".xml";
    const std::string path = DataPath(fileName);
    if (IsDataFile(fileName)) {
        platform::Log::Info(path + " already exists.(genarate file)");
        return;
    }
    platform::Log::Info(path);
    platform::Log::Info("File not exists, create one");
    // The resource is read before anything is made, so a missing one leaves no empty file behind
    // that a later call would then refuse to replace.
    const std::string text = ReadResource(fileNameAsset);
    // Never replaces: a file that another copy of the app made meanwhile is kept.
    AsSaveFileError([&] { platform::FileReplacement(fileName).CommitIfAbsent(text); });
}

bool DataHandle::isFileExist(const std::string& fileName) {
    const std::string path = DataPath(fileName + ".xml");
    const bool exists = IsDataFile(fileName + ".xml");
    platform::Log::Info("file " + path + (exists ? " is exist" : " is not exist"));
    return exists;
}

}  // namespace volley
