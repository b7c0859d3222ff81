#include "Brindle/Utility/LogSupport/CPU/CPU.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "Brindle/Utility/System/System.h"
#include "platform/device/DeviceFacts.h"

namespace brindle {

namespace {

using platform::device::DeviceFacts;

// How long the thread load is sampled over.
constexpr std::chrono::milliseconds kThreadSampleInterval{100};

struct PreviousLoad {
    std::mutex mutex;
    std::uint64_t generation = 0;
    HostCPULoadInfo load;
};

PreviousLoad& previousLoad() {
    static PreviousLoad previous;
    return previous;
}

}  // namespace

std::optional<std::int64_t> CPU::physicalCores() {
    auto info = System::hostBasicInfo();
    if (!info) return std::nullopt;
    return info->physical_cpu;
}

std::optional<std::int64_t> CPU::logicalCores() {
    auto info = System::hostBasicInfo();
    if (!info) return std::nullopt;
    return info->logical_cpu;
}

std::optional<HostCPULoadInfo> CPU::hostCPULoadInfo() {
    auto ticks = DeviceFacts::cpuTicks(System::factsRoot());
    if (!ticks) return std::nullopt;
    HostCPULoadInfo info;
    info.cpu_ticks[kUser] = ticks->user;
    info.cpu_ticks[kSystem] = ticks->system;
    info.cpu_ticks[kIdle] = ticks->idle;
    info.cpu_ticks[kNice] = ticks->nice;
    return info;
}

CPUSystemUsage CPU::systemUsage() {
    const auto generation = System::factsGeneration();
    auto current = hostCPULoadInfo();
    // A refused reading leaves the previous sample in place and has no shares to give.
    if (!current) return {"N/A", "N/A", "N/A", "N/A"};

    auto& previous = previousLoad();
    HostCPULoadInfo before;
    {
        std::lock_guard lock(previous.mutex);
        if (previous.generation == generation) before = previous.load;
        previous.load = *current;
        previous.generation = generation;
    }
    double difference[4];
    for (int state = 0; state < 4; ++state) {
        const auto now = current->cpu_ticks[state];
        const auto then = before.cpu_ticks[state];
        // A counter lower than before restarted: all of it elapsed since.
        difference[state] = static_cast<double>(now >= then ? now - then : now);
    }
    const double total = difference[kSystem] + difference[kUser] + difference[kNice] + difference[kIdle];
    auto share = [&](int state) { return percentText(difference[state] / total * 100); };
    return {share(kSystem), share(kUser), share(kIdle), share(kNice)};
}

double CPU::applicationUsage() {
    const auto root = System::factsRoot();
    auto before = DeviceFacts::threadSample(root);
    if (!before) return 0.0;
    std::this_thread::sleep_for(kThreadSampleInterval);
    auto after = DeviceFacts::threadSample(root);
    if (!after) return 0.0;
    double sum = 0;
    for (const auto& thread : DeviceFacts::threadUsage(*before, *after))
        if (!thread.idle) sum += static_cast<double>(thread.cpuUsage) / 1000.0;
    return sum * 100;
}

std::string CPU::percentText(double share) {
    if (std::isnan(share)) return "N/A";
    char buffer[64];
    const double magnitude = std::fabs(share);
    const bool exponent = std::isinf(share) || (magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16));
    auto result = exponent ? std::to_chars(buffer, buffer + sizeof buffer, share, std::chars_format::scientific)
                           : std::to_chars(buffer, buffer + sizeof buffer, share, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (!exponent && text.find('.') == std::string::npos) text += ".0";
    return text + " %";
}

}  // namespace brindle
