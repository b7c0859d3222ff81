#include "Brindle/DiskStatus/DiskStatus.h"

#include <limits>
#include <mutex>

#include "Brindle/Utility/System/System.h"
#include "platform/ByteCountFormatter.h"
#include "platform/Paths.h"
#include "platform/device/DeviceFacts.h"

namespace brindle {

namespace {

struct FixedFigures {
    std::mutex mutex;
    std::uint64_t generation = 0;
    std::optional<std::pair<std::int64_t, std::int64_t>> figures;
};

FixedFigures& fixedFigures() {
    static FixedFigures fixed;
    return fixed;
}

std::optional<std::pair<std::int64_t, std::int64_t>> fixedForNow() {
    auto& fixed = fixedFigures();
    std::lock_guard lock(fixed.mutex);
    if (fixed.generation != System::factsGeneration()) return std::nullopt;
    return fixed.figures;
}

std::int64_t clamped(std::uint64_t bytes) {
    return bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(bytes);
}

}  // namespace

void DiskStatus::setFiguresForTesting(std::optional<std::pair<std::int64_t, std::int64_t>> totalAndFree) {
    auto& fixed = fixedFigures();
    std::lock_guard lock(fixed.mutex);
    fixed.generation = System::factsGeneration();
    fixed.figures = totalAndFree;
}

std::string DiskStatus::MBFormatter(std::int64_t bytes) {
    platform::ByteCountFormatter formatter;
    formatter.setAllowedUnits(platform::ByteCountFormatter::useMB);
    formatter.setCountStyle(platform::ByteCountFormatter::CountStyle::decimal);
    formatter.setIncludesUnit(false);
    return formatter.string(bytes);
}

std::string DiskStatus::totalDiskSpace() {
    return platform::ByteCountFormatter::string(totalDiskSpaceInBytes(), platform::ByteCountFormatter::CountStyle::binary);
}

std::string DiskStatus::freeDiskSpace() {
    return platform::ByteCountFormatter::string(freeDiskSpaceInBytes(), platform::ByteCountFormatter::CountStyle::binary);
}

std::string DiskStatus::usedDiskSpace() {
    return platform::ByteCountFormatter::string(usedDiskSpaceInBytes(), platform::ByteCountFormatter::CountStyle::binary);
}

std::int64_t DiskStatus::totalDiskSpaceInBytes() {
    if (auto fixed = fixedForNow()) return fixed->first;
    auto figures = platform::device::DeviceFacts::disk(platform::Paths::dataRoot());
    return figures ? clamped(figures->total) : 0;
}

std::int64_t DiskStatus::freeDiskSpaceInBytes() {
    if (auto fixed = fixedForNow()) return fixed->second;
    auto figures = platform::device::DeviceFacts::disk(platform::Paths::dataRoot());
    return figures ? clamped(figures->free) : 0;
}

std::int64_t DiskStatus::usedDiskSpaceInBytes() {
    return totalDiskSpaceInBytes() - freeDiskSpaceInBytes();
}

}  // namespace brindle
