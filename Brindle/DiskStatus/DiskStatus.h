#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindle {

// Capacity and free space of the file system holding the data root.
class DiskStatus {
public:
    // The count in decimal megabytes, number only.
    static std::string MBFormatter(std::int64_t bytes);
    // The byte figures as size texts (binary steps, with the unit).
    static std::string totalDiskSpace();
    static std::string freeDiskSpace();
    static std::string usedDiskSpace();
    // 0 when the file system cannot be read.
    static std::int64_t totalDiskSpaceInBytes();
    static std::int64_t freeDiskSpaceInBytes();
    static std::int64_t usedDiskSpaceInBytes();

    // Test control: fixed figures (total, free) in place of the file system's until the
    // device facts are reset; nothing goes back to the file system.
    static void setFiguresForTesting(std::optional<std::pair<std::int64_t, std::int64_t>> totalAndFree);
};

}  // namespace brindle
