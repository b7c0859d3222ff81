#include "Brindle/Utility/Zipping/Zipping.h"

#include <cstdio>
#include <random>
#include <string>

#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/zip/ZipArchive.h"

namespace brindle {

namespace {

using platform::FileManager;

// A fresh random identifier in the usual 8-4-4-4-12 upper-case form (version 4).
std::string newUuidText() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uint64_t high = engine();
    std::uint64_t low = engine();
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

// Written whatever the print switch says: these are the system log's lines.
void systemLog(const char* message) {
    std::fprintf(stderr, "%s\n", message);
}

}  // namespace

platform::Result<std::filesystem::path> URL::zip(const std::filesystem::path& sourcePath,
                                                 const std::optional<std::filesystem::path>& toFileAt) {
    // "Logs/" names the folder Logs.
    const std::filesystem::path source = sourcePath.has_filename() ? sourcePath : sourcePath.parent_path();
    const std::filesystem::path destination = toFileAt ? *toFileAt : std::filesystem::path(source.string() + ".zip");

    const bool isFolder = FileManager::isDirectory(source);
    std::filesystem::path target = source;
    std::optional<std::filesystem::path> staging;
    platform::zip::ZipPackOptions options;
    if (isFolder) {
        options.topFolderName = source.filename().string();
    } else {
        // A single file is archived as the only item of a fresh staging folder.
        const auto folder = platform::Paths::temporary() / newUuidText();
        if (auto made = FileManager::createDirectory(folder); !made) return made.error();
        if (auto copied = FileManager::copyItem(source, folder / source.filename()); !copied) return copied.error();
        target = folder;
        staging = folder;
    }

    // The archive is built aside, then put in place of whatever lies at the destination.
    const auto archive = platform::Paths::temporary() / (newUuidText() + ".zip");
    auto packed = platform::zip::ZipArchive::pack(target, archive, options);
    std::optional<platform::Error> resultError;
    if (!packed) {
        systemLog("zipping failed");
        resultError = packed.error();
    } else {
        std::optional<platform::Error> copyError;
        if (FileManager::fileExists(destination)) {
            if (auto removed = FileManager::removeItem(destination); !removed) copyError = removed.error();
        }
        if (!copyError) {
            if (auto copied = FileManager::copyItem(archive, destination); !copied) copyError = copied.error();
        }
        (void)FileManager::removeItem(archive);
        if (copyError) {
            systemLog("zipping succeeded but copying the zip file failed");
            resultError = copyError;
        }
    }

    if (staging) {
        if (auto removed = FileManager::removeItem(*staging); !removed)
            systemLog("Warning. Zipping succeeded but could not remove temporary directory afterwards");
    }
    if (resultError) return *resultError;
    return destination;
}

platform::Result<platform::Value::Bytes> Data::zip(const platform::Value::Bytes& data) {
    const auto file = platform::Paths::temporary() / newUuidText();
    if (auto written = FileManager::writeAtomically(file, data); !written) return written.error();
    auto archive = URL::zip(file);
    if (!archive) return archive.error();
    auto bytes = FileManager::contents(*archive);
    if (!bytes) return bytes.error();
    if (auto removed = FileManager::removeItem(file); !removed) return removed.error();
    if (auto removed = FileManager::removeItem(*archive); !removed) return removed.error();
    return std::move(*bytes);
}

}  // namespace brindle
