/*
 * Turns names into paths in the data folder and reads those files, reporting failures as
 * DataFileError. Names are checked before the folder is asked for, because asking creates it.
 * Exists accepts names with subfolders, while PathOf and Read take a single plain name.
 */
#include "platform/files/DataFile.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/files/BoundedRead.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"

namespace platform {
namespace {

std::string Folder() {
    try {
        // Path() makes the folder when it is missing, so even Exists can create it. Its error type
        // is unrelated to DataFileError, hence the translation.
        return DataFolder::Path().string();
    } catch (const DataFolderError& error) {
        throw DataFileError(error.what());
    }
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file counts; a failed stat counts as no
    // file.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

DataFileError Failure(const std::string& path, const char* what, int error) {
    return DataFileError(path + ": cannot " + what + ": " + std::strerror(error));
}

}  // namespace

std::string DataFile::PathOf(std::string_view fileName) {
    if (!IsPlainName(fileName))
        throw DataFileError("not a data file name: \"" + std::string(fileName) + "\"");
    return Folder() + "/" + std::string(fileName);
}

bool DataFile::Exists(std::string_view relativeName) {
    if (!PackagedResources::IsValidName(relativeName)) return false;
    return IsRegularFile(Folder() + "/" + std::string(relativeName));
}

std::string DataFile::Read(std::string_view fileName, std::size_t maxBytes) {
    const std::string path = PathOf(fileName);
    BoundedRead read = BoundedRead::From(path, maxBytes);
    switch (read.status) {
        case BoundedRead::Status::Ok:
            return std::move(read.text);
        case BoundedRead::Status::CannotOpen:
            throw Failure(path, "open", read.error);
        case BoundedRead::Status::CannotRead:
            throw Failure(path, "read", read.error);
        case BoundedRead::Status::NotAFile:
            throw DataFileError(path + ": not a file");
        case BoundedRead::Status::TooLarge:
            // Leaves the switch for the throw below, which needs the bound rather than an errno.
            break;
    }
    throw DataFileError(path + ": larger than " + std::to_string(maxBytes) + " bytes");
}

}  // namespace platform
