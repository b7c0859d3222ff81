#include "Brindle/Utility/System/System.h"

#include <mutex>

#include "platform/Testing.h"
#include "platform/device/DeviceFacts.h"

namespace brindle {

namespace {

struct FactsState {
    std::mutex mutex;
    std::filesystem::path root = "/";
    std::uint64_t generation = 1;
};

FactsState& state() {
    static FactsState facts;
    static std::once_flag hook;
    std::call_once(hook, [] {
        platform::testing::addResetHook("brindle.System", [] {
            std::lock_guard lock(facts.mutex);
            facts.root = "/";
            ++facts.generation;
        });
    });
    return facts;
}

}  // namespace

std::optional<HostBasicInfo> System::hostBasicInfo() {
    const auto root = factsRoot();
    auto counts = platform::device::DeviceFacts::processorCounts(root);
    if (!counts) return std::nullopt;
    HostBasicInfo info;
    info.physical_cpu = counts->physical;
    info.logical_cpu = counts->logical;
    if (auto memory = platform::device::DeviceFacts::memory(root)) info.max_mem = memory->total;
    return info;
}

std::filesystem::path System::factsRoot() {
    auto& facts = state();
    std::lock_guard lock(facts.mutex);
    return facts.root;
}

void System::setFactsRoot(std::filesystem::path root) {
    auto& facts = state();
    std::lock_guard lock(facts.mutex);
    facts.root = root.empty() ? std::filesystem::path("/") : std::move(root);
    ++facts.generation;
}

std::uint64_t System::factsGeneration() {
    auto& facts = state();
    std::lock_guard lock(facts.mutex);
    return facts.generation;
}

}  // namespace brindle
