#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brindle {

// Cumulative processor ticks since boot over all processors, indexed by CPU::kUser ... kNice.
struct HostCPULoadInfo {
    std::uint64_t cpu_ticks[4] = {0, 0, 0, 0};
};

// Percentage texts of each processor state since the previous sample: "25.0 %", "2.5e-05 %",
// "N/A" when no tick elapsed.
struct CPUSystemUsage {
    std::string system;
    std::string user;
    std::string idle;
    std::string nice;
};

// Processor counts, the machine's processor shares and the process's own thread load.
class CPU {
public:
    static constexpr int kUser = 0;
    static constexpr int kSystem = 1;
    static constexpr int kIdle = 2;
    static constexpr int kNice = 3;

    // Nothing when the host figures cannot be read.
    static std::optional<std::int64_t> physicalCores();
    static std::optional<std::int64_t> logicalCores();
    // Nothing when the machine refuses the reading.
    static std::optional<HostCPULoadInfo> hostCPULoadInfo();
    // Shares since the sample the previous call stored (the first call: since boot).
    static CPUSystemUsage systemUsage();
    // Processor use of this process's busy threads over a short sample, in percent of one
    // processor (100.0 is one processor busy; several busy threads exceed it).
    static double applicationUsage();

    // A share as text: "N/A" for not-a-number, else the shortest text that reads back as the
    // same double with at least one decimal, exponent form below 0.0001, then " %".
    static std::string percentText(double share);
};

}  // namespace brindle
