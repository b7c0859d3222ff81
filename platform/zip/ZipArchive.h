#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform::zip {

// One entry of an archive. Folder entries end in "/".
struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    bool isDirectory = false;

    friend bool operator==(const ZipEntry&, const ZipEntry&) = default;
};

struct ZipPackOptions {
    // Every entry name starts with this folder ("Logs/..."); none (or an empty name) puts the
    // contents at the top. Slashes around the name are dropped.
    std::optional<std::string> topFolderName;
};

// ZIP archives (deflate) on disk and in memory. Failures are file errors as FileManager
// reports them (its domain and codes, the path under its kFilePathKey); an archive that is
// not a ZIP archive or is damaged gives kReadCorruptFile.
class ZipArchive {
public:
    static constexpr std::int64_t kReadCorruptFile = 259;

    // Packs a folder (recursively, names relative to it) or a single file (named by its last
    // component) into an archive at `destination`, replacing a file there (and never packing
    // that file itself when it lies inside the folder). An empty
    // destination means the source's path with ".zip" appended. Answers the archive's path.
    static Result<std::filesystem::path> pack(const std::filesystem::path& source,
                                              const std::filesystem::path& destination = {},
                                              const ZipPackOptions& options = {});
    // An archive in memory holding `data` as the one file `entryName`.
    static Result<Value::Bytes> packBytes(std::span<const std::uint8_t> data, const std::string& entryName);

    // The entries in archive order.
    static Result<std::vector<ZipEntry>> entries(const std::filesystem::path& archive);
    static Result<std::vector<ZipEntry>> entries(std::span<const std::uint8_t> archive);

    // The uncompressed bytes of one entry, by exact name.
    static Result<Value::Bytes> read(const std::filesystem::path& archive, const std::string& entryName);
    static Result<Value::Bytes> read(std::span<const std::uint8_t> archive, const std::string& entryName);
};

}  // namespace platform::zip
