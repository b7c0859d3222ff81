#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace brindle {

// The basic host figures: processors now available and the physical memory.
struct HostBasicInfo {
    std::int32_t physical_cpu = 0;
    std::int32_t logical_cpu = 0;
    std::uint64_t max_mem = 0;
};

// Access to the host behind the device figures of Hardware, CPU and Memory.
class System {
public:
    // Read afresh on every call; nothing when the machine refuses the reading.
    static std::optional<HostBasicInfo> hostBasicInfo();

    // The root under which /proc, /sys and /etc are read ("/" unless a test hands in a copy).
    // Changing it forgets the figures kept for the process.
    static std::filesystem::path factsRoot();
    static void setFactsRoot(std::filesystem::path root);
    // Moves on with every setFactsRoot() and process reset: figures kept for the process
    // (stored texts, the physical memory, the previous tick sample) are kept per generation.
    static std::uint64_t factsGeneration();
};

}  // namespace brindle
