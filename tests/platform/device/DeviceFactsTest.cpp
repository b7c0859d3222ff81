#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/device/DeviceFacts.h"
#include "tests/support/TemporaryHome.h"

namespace device_facts_test {

namespace fs = std::filesystem;
using namespace platform::device;
using platform::MonotonicClock;

const fs::path kFixture = fs::path(CORVANTA_FIXTURES_DIR) / "device";

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(DeviceFactsTest, ReadsEverySourceOfAFixtureTree) {
    const auto release = DeviceFacts::osRelease(kFixture);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->id, "debian");
    EXPECT_EQ(release->name, "Debian GNU/Linux");
    EXPECT_EQ(release->versionId, "12");
    EXPECT_EQ(release->prettyName, "Debian GNU/Linux 12 (bookworm)");

    const auto processors = DeviceFacts::processorCounts(kFixture);
    ASSERT_TRUE(processors);
    EXPECT_EQ(processors->physical, 2);
    EXPECT_EQ(processors->logical, 4);

    // system takes in irq and softirq time, idle takes in iowait.
    const auto ticks = DeviceFacts::cpuTicks(kFixture);
    ASSERT_TRUE(ticks);
    EXPECT_EQ(ticks->user, 10132153u);
    EXPECT_EQ(ticks->nice, 290696u);
    EXPECT_EQ(ticks->system, 3084719u + 12u + 25195u);
    EXPECT_EQ(ticks->idle, 46828483u + 16683u);

    EXPECT_EQ(DeviceFacts::bootTime(kFixture), 1700000123);
    EXPECT_EQ(DeviceFacts::uptime(kFixture), 35201.47);

    const auto sample = DeviceFacts::threadSample(kFixture);
    ASSERT_TRUE(sample);
    ASSERT_EQ(sample->threads.size(), 3u);
    // Thread 102's name holds blanks and parentheses; the state follows the last ")".
    const ThreadTimes expected[] = {{101, 'S', 280}, {102, 'R', 750}, {103, 'D', 10}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sample->threads[i].threadId, expected[i].threadId);
        EXPECT_EQ(sample->threads[i].state, expected[i].state);
        EXPECT_EQ(sample->threads[i].ticks, expected[i].ticks);
    }

    const auto memory = DeviceFacts::memory(kFixture);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->total, 8000000ull * 1024);
    EXPECT_EQ(memory->free, 1000000ull * 1024);
    EXPECT_EQ(memory->available, 5000000ull * 1024);
    EXPECT_EQ(memory->active, 2500000ull * 1024);
    EXPECT_EQ(memory->inactive, 3500000ull * 1024);
    EXPECT_EQ(memory->wired, (10000ull + 20000 + 30000 + 40000) * 1024);
    EXPECT_EQ(memory->compressed, 0u);
    EXPECT_EQ(DeviceFacts::residentMemory(kFixture), 51234ull * 1024);

    const auto battery = DeviceFacts::battery(kFixture);
    ASSERT_TRUE(battery);
    EXPECT_EQ(battery->level, 0.87);
    EXPECT_EQ(battery->state, BatteryState::Charging);
}

TEST(DeviceFactsTest, MissingSourcesAnswerNothing) {
    const fs::path root = kFixture / "no-such-root";
    EXPECT_FALSE(DeviceFacts::osRelease(root));
    EXPECT_FALSE(DeviceFacts::processorCounts(root));
    EXPECT_FALSE(DeviceFacts::cpuTicks(root));
    EXPECT_FALSE(DeviceFacts::bootTime(root));
    EXPECT_FALSE(DeviceFacts::uptime(root));
    EXPECT_FALSE(DeviceFacts::threadSample(root));
    EXPECT_FALSE(DeviceFacts::memory(root));
    EXPECT_FALSE(DeviceFacts::residentMemory(root));
    EXPECT_FALSE(DeviceFacts::battery(root));
    EXPECT_FALSE(DeviceFacts::disk("no/such/relative/folder"));
}

TEST(DeviceFactsTest, ReadsVariantsOfEachSource) {
    platform::testing::TemporaryHome home;
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        std::function<void(const fs::path&)> check;
    };
    const Case cases[] = {
        {"cpuinfo without core ids counts each processor as a core", "proc/cpuinfo",
         "processor\t: 0\nBogoMIPS\t: 48.00\n\nprocessor\t: 1\nBogoMIPS\t: 48.00\n",
         [](const fs::path& root) {
             const auto counts = DeviceFacts::processorCounts(root);
             ASSERT_TRUE(counts);
             EXPECT_EQ(counts->physical, 2);
             EXPECT_EQ(counts->logical, 2);
         }},
        {"cores of two sockets are told apart", "proc/cpuinfo",
         "processor : 0\nphysical id : 0\ncore id : 0\n\nprocessor : 1\nphysical id : 1\ncore id : 0\n\n"
         "processor : 2\nphysical id : 0\ncore id : 0\n",
         [](const fs::path& root) {
             const auto counts = DeviceFacts::processorCounts(root);
             ASSERT_TRUE(counts);
             EXPECT_EQ(counts->physical, 2);
             EXPECT_EQ(counts->logical, 3);
         }},
        {"cpuinfo without processors", "proc/cpuinfo", "",
         [](const fs::path& root) { EXPECT_FALSE(DeviceFacts::processorCounts(root)); }},
        {"stat with a damaged cpu line and no btime", "proc/stat", "cpu  12 x 3 4\ncpu0 1 2 3 4\n",
         [](const fs::path& root) {
             EXPECT_FALSE(DeviceFacts::cpuTicks(root));
             EXPECT_FALSE(DeviceFacts::bootTime(root));
         }},
        {"stat of an old kernel with four counters", "proc/stat", "cpu 1 2 3 4\nbtime 5\n",
         [](const fs::path& root) {
             const auto ticks = DeviceFacts::cpuTicks(root);
             ASSERT_TRUE(ticks);
             EXPECT_EQ(ticks->user, 1u);
             EXPECT_EQ(ticks->nice, 2u);
             EXPECT_EQ(ticks->system, 3u);
             EXPECT_EQ(ticks->idle, 4u);
             EXPECT_EQ(DeviceFacts::bootTime(root), 5);
         }},
        {"meminfo without MemAvailable or MemTotal", "proc/meminfo", "MemFree: 10 kB\n",
         [](const fs::path& root) { EXPECT_FALSE(DeviceFacts::memory(root)); }},
        {"meminfo of an old kernel", "proc/meminfo", "MemTotal: 100 kB\nMemFree: 10 kB\n",
         [](const fs::path& root) {
             const auto memory = DeviceFacts::memory(root);
             ASSERT_TRUE(memory);
             EXPECT_EQ(memory->available, 10ull * 1024);
         }},
        {"os-release under usr/lib with other quoting", "usr/lib/os-release",
         "NAME='Arch Linux'\nPRETTY_NAME=\"Say \\\"hi\\\"\"\nID=arch\n",
         [](const fs::path& root) {
             const auto release = DeviceFacts::osRelease(root);
             ASSERT_TRUE(release);
             EXPECT_EQ(release->name, "Arch Linux");
             EXPECT_EQ(release->prettyName, "Say \"hi\"");
             EXPECT_EQ(release->versionId, "");
         }},
        {"uptime that is not a number", "proc/uptime", "soon\n",
         [](const fs::path& root) { EXPECT_FALSE(DeviceFacts::uptime(root)); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = home.path() / std::to_string(index++);
        write(root / c.file, c.text);
        c.check(root);
    }
}

TEST(DeviceFactsTest, MapsBatteryStatusToThePhoneStates) {
    platform::testing::TemporaryHome home;
    struct Case {
        std::optional<std::string> capacity;
        std::string status;
        std::optional<double> level;
        BatteryState state;
    };
    const Case cases[] = {
        {"100", "Full", 1.0, BatteryState::Full},
        {"42", "Discharging", 0.42, BatteryState::Unplugged},
        {"80", "Not charging", 0.8, BatteryState::Full},
        {"5", "Charging", 0.05, BatteryState::Charging},
        {"0", "Unknown", 0.0, BatteryState::Unknown},
        {"150", "", 1.0, BatteryState::Unknown},
        {std::nullopt, "Discharging", std::nullopt, BatteryState::Unplugged},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + " " + c.capacity.value_or("no capacity"));
        const fs::path supplies = home.path() / std::to_string(index++) / "sys/class/power_supply";
        // A mains supply and a device without a type come first and are passed over.
        write(supplies / "ADP1/type", "Mains\n");
        write(supplies / "AAA/capacity", "12\n");
        write(supplies / "BAT1/type", "Battery\n");
        write(supplies / "BAT1/status", c.status + "\n");
        if (c.capacity) write(supplies / "BAT1/capacity", *c.capacity + "\n");
        const auto battery = DeviceFacts::battery(supplies.parent_path().parent_path().parent_path());
        ASSERT_TRUE(battery);
        EXPECT_EQ(battery->level, c.level);
        EXPECT_EQ(battery->state, c.state);
    }
    const fs::path desktop = home.path() / "desktop";
    write(desktop / "sys/class/power_supply/AC/type", "Mains\n");
    EXPECT_FALSE(DeviceFacts::battery(desktop));
}

TEST(DeviceFactsTest, ScalesThreadUsageToOneThousandPerProcessor) {
    const auto start = MonotonicClock::time_point{} + std::chrono::seconds(100);
    const ThreadSample before{start, {{1, 'R', 280}, {2, 'S', 750}, {4, 'S', 90}, {5, 'R', 90}, {6, 'S', 500}}};
    const ThreadSample after{start + std::chrono::seconds(2),
                             {{1, 'R', 480}, {2, 'S', 850}, {3, 'R', 10}, {4, 'S', 90}, {5, 'R', 90}, {6, 'S', 40}}};
    struct Expected {
        std::int64_t threadId;
        std::int32_t usage;
        bool idle;
    };
    const Expected expected[] = {
        {1, 1000, false},  // 200 ticks of 1/100 s in 2 s: one processor throughout
        {2, 500, false},
        {3, 50, false},    // started within the interval
        {4, 0, true},
        {5, 0, false},     // running now, though it used nothing yet
        {6, 200, false},   // its id was reused: the new thread's 40 ticks count
    };
    const auto usage = DeviceFacts::threadUsage(before, after, 100);
    ASSERT_EQ(usage.size(), std::size(expected));
    for (std::size_t i = 0; i < usage.size(); ++i) {
        SCOPED_TRACE(expected[i].threadId);
        EXPECT_EQ(usage[i].threadId, expected[i].threadId);
        EXPECT_EQ(usage[i].cpuUsage, expected[i].usage);
        EXPECT_EQ(usage[i].idle, expected[i].idle);
    }
    // No time between the samples gives no usage rather than a division by zero.
    for (const auto& thread : DeviceFacts::threadUsage(after, after, 100)) EXPECT_EQ(thread.cpuUsage, 0);
}

TEST(DeviceFactsTest, ReadsThisMachine) {
    platform::testing::TemporaryHome home;
    const KernelIdentity kernel = DeviceFacts::kernel();
    EXPECT_EQ(kernel.systemName, "Linux");
    EXPECT_FALSE(kernel.machine.empty());
    EXPECT_FALSE(kernel.release.empty());
    EXPECT_GE(DeviceFacts::onlineProcessorCount(), 1);
    if (const auto counts = DeviceFacts::processorCounts()) {
        EXPECT_GE(counts->logical, 1);
        EXPECT_LE(counts->physical, counts->logical);
    }
    ASSERT_TRUE(DeviceFacts::cpuTicks());
    ASSERT_TRUE(DeviceFacts::uptime());
    EXPECT_GT(*DeviceFacts::uptime(), 0);
    EXPECT_GT(DeviceFacts::bootTime().value_or(0), 0);
    const auto memory = DeviceFacts::memory();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->total, 0u);
    EXPECT_LE(memory->available, memory->total);
    EXPECT_GT(DeviceFacts::residentMemory().value_or(0), 0u);
    EXPECT_EQ(DeviceFacts::pageSize() % 4096, 0u);

    const auto disk = DeviceFacts::disk(home.path());
    ASSERT_TRUE(disk);
    EXPECT_GT(disk->total, 0u);
    EXPECT_EQ(disk->used, disk->total - disk->free);
    // The data root is the temporary home; a folder not made yet reports its parent's file system.
    EXPECT_EQ(DeviceFacts::disk()->total, disk->total);
    EXPECT_EQ(DeviceFacts::disk(home.path() / "not" / "yet")->total, disk->total);

    const auto sample = DeviceFacts::threadSample();
    ASSERT_TRUE(sample);
    const auto self = static_cast<std::int64_t>(syscall(SYS_gettid));
    EXPECT_TRUE(std::any_of(sample->threads.begin(), sample->threads.end(),
                            [&](const ThreadTimes& t) { return t.threadId == self; }));
}

TEST(DeviceFactsTest, SeesABusyThreadOfThisProcess) {
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> busyId{0};
    std::thread busy([&] {
        busyId = static_cast<std::int64_t>(syscall(SYS_gettid));
        // Each pass loads the flag, so the loop cannot be optimised away.
        while (!stop.load(std::memory_order_relaxed)) {
        }
    });
    while (busyId == 0) std::this_thread::yield();
    const auto usage = DeviceFacts::sampleThreadUsage(std::chrono::milliseconds(300));
    stop = true;
    busy.join();
    ASSERT_TRUE(usage);
    const auto found = std::find_if(usage->begin(), usage->end(),
                                    [&](const ThreadUsage& t) { return t.threadId == busyId; });
    ASSERT_NE(found, usage->end());
    // Loose bound: a loaded machine may give the spinning thread less than a whole processor.
    EXPECT_GT(found->cpuUsage, 100);
    EXPECT_LE(found->cpuUsage, 1100);
    EXPECT_FALSE(found->idle);
}

}  // namespace device_facts_test
