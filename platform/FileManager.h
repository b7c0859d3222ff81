#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace platform {

// File operations as the phone's file manager offers them. Folders are created 0700 and
// files 0600. Failures are Errors in kErrorDomain with the phone's codes, chosen from errno:
//   missing file or folder:  kNoSuchFile (4) when changing things, kReadNoSuchFile (260) when reading;
//   permission:              kWriteNoPermission (513) / kReadNoPermission (257);
//   destination exists:      kWriteFileExists (516);
//   disk full:               kWriteOutOfSpace (640);
//   anything else:           kWriteUnknown (512) / kReadUnknown (256).
// The path is in the user info under kFilePathKey.
class FileManager {
public:
    static constexpr const char* kErrorDomain = "NSCocoaErrorDomain";
    static constexpr const char* kFilePathKey = "NSFilePath";
    static constexpr std::int64_t kNoSuchFile = 4;
    static constexpr std::int64_t kReadUnknown = 256;
    static constexpr std::int64_t kReadNoPermission = 257;
    static constexpr std::int64_t kReadNoSuchFile = 260;
    static constexpr std::int64_t kWriteUnknown = 512;
    static constexpr std::int64_t kWriteNoPermission = 513;
    static constexpr std::int64_t kWriteFileExists = 516;
    static constexpr std::int64_t kWriteOutOfSpace = 640;

    // Creates the folder and any missing parents (0700); an existing folder is fine,
    // an existing file is kWriteFileExists.
    static Result<void> createDirectory(const std::filesystem::path& folder);

    // Writes through a temporary file in the same folder renamed over `file`, so a reader
    // sees the old or the new contents, never a mix. The folder must exist. Mode 0600.
    static Result<void> writeAtomically(const std::filesystem::path& file, const Value::Bytes& bytes);
    static Result<void> writeAtomically(const std::filesystem::path& file, std::string_view text);

    static Result<Value::Bytes> contents(const std::filesystem::path& file);
    static Result<std::string> contentsAsText(const std::filesystem::path& file);

    // Symbolic links are followed: a dangling link does not exist.
    static bool fileExists(const std::filesystem::path& path);
    static bool isDirectory(const std::filesystem::path& path);

    // Both refuse an existing destination (kWriteFileExists). A folder is copied whole;
    // a move across file systems copies, then removes the source.
    static Result<void> moveItem(const std::filesystem::path& from, const std::filesystem::path& to);
    static Result<void> copyItem(const std::filesystem::path& from, const std::filesystem::path& to);
    // A folder is removed with everything inside; a link is removed, not followed.
    static Result<void> removeItem(const std::filesystem::path& path);

    // Names of the entries, sorted by their bytes.
    static Result<std::vector<std::string>> contentsOfDirectory(const std::filesystem::path& folder);

    static Result<std::uint64_t> fileSize(const std::filesystem::path& file);
    // Sum of the sizes of the regular files below `folder` (links not followed); 0 when missing.
    static std::uint64_t folderSize(const std::filesystem::path& folder);

    static Result<Date> modificationDate(const std::filesystem::path& path);
    static Result<void> setModificationDate(const std::filesystem::path& path, Date date);
    // Linux keeps no settable birth time, so a file's creation date is its modification date.
    static Result<Date> creationDate(const std::filesystem::path& path) { return modificationDate(path); }
    static Result<void> setCreationDate(const std::filesystem::path& path, Date date) {
        return setModificationDate(path, date);
    }

    // The Error for a failed system call (`error` is an errno value) on `path`.
    static Error fileError(int error, const std::filesystem::path& path, bool writing);
};

}  // namespace platform
