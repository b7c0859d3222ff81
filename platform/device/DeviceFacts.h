#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace platform::device {

// The kernel's identification (uname).
struct KernelIdentity {
    std::string systemName;  // "Linux"
    std::string nodeName;
    std::string release;     // "6.1.0-18-amd64"
    std::string version;
    std::string machine;     // "x86_64": the model identifier here
};

// The distribution's identification (os-release).
struct OsRelease {
    std::string id;          // "debian"
    std::string name;        // "Debian GNU/Linux"
    std::string versionId;   // "12"
    std::string prettyName;  // "Debian GNU/Linux 12 (bookworm)"
};

struct ProcessorCounts {
    int physical = 0;  // distinct cores
    int logical = 0;   // hardware threads
};

// Clock ticks spent in each state since boot, summed over all processors.
// system counts interrupt time too; idle counts time waiting for I/O.
struct CpuTicks {
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;
};

// One thread's processor time so far (user + system, in clock ticks) and its scheduler state.
struct ThreadTimes {
    std::int64_t threadId = 0;
    char state = '?';  // 'R' running, 'S' sleeping, ...
    std::uint64_t ticks = 0;
};

struct ThreadSample {
    MonotonicClock::time_point takenAt{};
    std::vector<ThreadTimes> threads;
};

// One thread's use of the processor over an interval: 1000 is one processor busy throughout.
struct ThreadUsage {
    std::int64_t threadId = 0;
    std::int32_t cpuUsage = 0;
    bool idle = false;  // not running now and used no processor time in the interval
};

// Bytes. There is no compressed memory here; wired counts memory that cannot be paged out
// (unevictable pages, kernel stacks, page tables, unreclaimable kernel objects).
struct MemoryFigures {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::uint64_t available = 0;
    std::uint64_t active = 0;
    std::uint64_t inactive = 0;
    std::uint64_t wired = 0;
    std::uint64_t compressed = 0;
};

// Bytes of one file system; free is what an unprivileged user may still write; used = total - free.
struct DiskFigures {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::uint64_t used = 0;
};

// The phone's battery states.
enum class BatteryState { Unknown = 0, Unplugged = 1, Charging = 2, Full = 3 };

struct BatteryStatus {
    std::optional<double> level;  // 0...1; absent when the battery reports no capacity
    BatteryState state = BatteryState::Unknown;
};

// Facts about the machine, read from uname, /proc, /sys and statvfs. Every file reader takes
// the root under which /proc, /sys and /etc are looked up, so tests can hand in a copy;
// a missing or unreadable source answers nothing rather than failing.
class DeviceFacts {
public:
    static KernelIdentity kernel();
    static std::optional<OsRelease> osRelease(const std::filesystem::path& root = "/");

    // From /proc/cpuinfo.
    static std::optional<ProcessorCounts> processorCounts(const std::filesystem::path& root = "/");
    // Processors online now, as the scheduler sees them.
    static int onlineProcessorCount();

    // From /proc/stat.
    static std::optional<CpuTicks> cpuTicks(const std::filesystem::path& root = "/");
    static std::optional<std::int64_t> bootTime(const std::filesystem::path& root = "/");  // seconds since 1970
    // Seconds since boot, from /proc/uptime.
    static std::optional<double> uptime(const std::filesystem::path& root = "/");

    // Threads of a process (default this one), from /proc/<process>/task/*/stat.
    static std::optional<ThreadSample> threadSample(const std::filesystem::path& root = "/",
                                                    std::string_view process = "self");
    // Usage per thread of `after` between two samples of the same process; a thread absent
    // from `before` started within the interval.
    static std::vector<ThreadUsage> threadUsage(const ThreadSample& before, const ThreadSample& after,
                                                long ticksPerSecond = clockTicksPerSecond());
    // Two samples of this process `interval` apart.
    static std::optional<std::vector<ThreadUsage>> sampleThreadUsage(std::chrono::milliseconds interval);
    static long clockTicksPerSecond();

    // From /proc/meminfo.
    static std::optional<MemoryFigures> memory(const std::filesystem::path& root = "/");
    // Resident memory of a process (default this one) in bytes, from /proc/<process>/status.
    static std::optional<std::uint64_t> residentMemory(const std::filesystem::path& root = "/",
                                                       std::string_view process = "self");
    static std::uint64_t pageSize();

    // The file system holding `path` (default the data root; the nearest existing folder counts).
    static std::optional<DiskFigures> disk(const std::filesystem::path& path = {});

    // The first battery under /sys/class/power_supply; nothing when there is none.
    static std::optional<BatteryStatus> battery(const std::filesystem::path& root = "/");
};

}  // namespace platform::device
