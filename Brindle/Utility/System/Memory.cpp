#include "Brindle/Utility/System/Memory.h"

#include <cstdint>
#include <mutex>

#include <unistd.h>

#include "Brindle/Utility/System/System.h"
#include "platform/device/DeviceFacts.h"

namespace brindle {

namespace {

using platform::device::DeviceFacts;

double totalBytes() {
    static std::mutex mutex;
    static std::uint64_t generation = 0;
    static double total = 0;
    std::lock_guard lock(mutex);
    const auto current = System::factsGeneration();
    if (generation != current) {
        if (auto figures = DeviceFacts::memory(System::factsRoot()); figures && figures->total > 0) {
            total = static_cast<double>(figures->total);
        } else {
            const long pages = sysconf(_SC_PHYS_PAGES);
            total = pages > 0 ? static_cast<double>(pages) * static_cast<double>(DeviceFacts::pageSize()) : 0.0;
        }
        generation = current;
    }
    return total;
}

}  // namespace

MemoryApplicationUsage Memory::applicationUsage() {
    MemoryApplicationUsage usage;
    if (auto resident = DeviceFacts::residentMemory(System::factsRoot())) usage.used = static_cast<double>(*resident);
    usage.total = totalBytes();
    return usage;
}

MemorySystemUsage Memory::systemUsage() {
    MemorySystemUsage usage;
    if (auto figures = DeviceFacts::memory(System::factsRoot())) {
        usage.free = static_cast<double>(figures->free);
        usage.active = static_cast<double>(figures->active);
        usage.inactive = static_cast<double>(figures->inactive);
        usage.wired = static_cast<double>(figures->wired);
        usage.compressed = static_cast<double>(figures->compressed);
    }
    usage.total = totalBytes();
    return usage;
}

}  // namespace brindle
