#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "platform/Clock.h"
#include "platform/FileManager.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/TimeZone.h"
#include "tests/support/TestCase.h"

namespace brindle_log_store_test {

namespace fs = std::filesystem;
using brindle::BrindleLogManager;
using platform::Clock;
using platform::Date;
using platform::FileManager;

fs::path logsFolder() { return platform::Paths::documents() / "Logs"; }

std::string read(const fs::path& file) {
    auto text = FileManager::contentsAsText(file);
    return text ? *text : std::string("<missing>");
}

std::string readFixture(const std::string& name) {
    return read(fs::path(CORVANTA_FIXTURES_DIR) / "brindle" / name);
}

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    if (auto list = FileManager::contentsOfDirectory(folder)) names.insert(list->begin(), list->end());
    return names;
}

class BrindleLogStore : public platform::testing::TestCase {};

// File permission bits bind the calling thread while this lives, even when the tests run as
// root: the two capabilities that override them leave the thread's effective set.
class PermissionBitsEnforced {
public:
    PermissionBitsEnforced() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PermissionBitsEnforced() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionBitsEnforced(const PermissionBitsEnforced&) = delete;
    PermissionBitsEnforced& operator=(const PermissionBitsEnforced&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

ino_t inodeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The day part is the UTC date with the week-based year, whatever the device's zone.
TEST_F(BrindleLogStore, DayFileNameFollowsUtcDayAndWeekBasedYear) {
    struct Case {
        double unixSeconds;
        const char* zone;
        const char* expected;
    };
    const Case cases[] = {
        {1766879999, "UTC", "SystemLog_27-Dec-2025.txt"},               // Sat 27 Dec 2025 23:59:59
        {1766880000, "UTC", "SystemLog_28-Dec-2026.txt"},               // Sun 28 Dec: week 1 of 2026
        {1767002400, "UTC", "SystemLog_29-Dec-2026.txt"},               // Mon 29 Dec 2025
        {1767441600, "UTC", "SystemLog_3-Jan-2026.txt"},
        {1735552800, "UTC", "SystemLog_30-Dec-2025.txt"},               // 30 Dec 2024
        {1766887200, "America/Los_Angeles", "SystemLog_28-Dec-2026.txt"}, // still 27 Dec locally
        {1766879999, "Pacific/Auckland", "SystemLog_27-Dec-2025.txt"},    // already 28 Dec locally
    };
    auto manager = BrindleLogManager::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        platform::TimeZone::setCurrent(*platform::TimeZone::named(c.zone));
        Clock::set(Date::fromTimeIntervalSince1970(c.unixSeconds));
        EXPECT_EQ(manager->dayFilePath("SystemLog"), logsFolder() / c.expected);
        manager->dumpData("SystemLog", std::string("x"));
        EXPECT_EQ(read(logsFolder() / c.expected).substr(0, 1), "x");
    }
}

TEST_F(BrindleLogStore, AppendsAddBytesUnchangedAndMidnightStartsANewFile) {
    auto manager = BrindleLogManager::shared();
    Clock::set(Date::fromTimeIntervalSince1970(1709683199));  // 2024-03-05 23:59:59 UTC
    manager->dumpData("RequestLog", std::string("first"));
    manager->dumpData("RequestLog", std::string(""));
    manager->dumpData("RequestLog", std::string("\nsecond"));
    Clock::advance(1);
    manager->dumpData("RequestLog", std::string("next day"));
    EXPECT_EQ(read(logsFolder() / "RequestLog_5-Mar-2024.txt"), "first\nsecond");
    EXPECT_EQ(read(logsFolder() / "RequestLog_6-Mar-2024.txt"), "next day");
}

// A day file that exists but cannot be opened is neither replaced nor emptied: the new record
// is dropped and the earlier ones stay, and appends go on once the file opens again.
TEST_F(BrindleLogStore, DayFileThatCannotBeOpenedKeepsItsRecords) {
    auto manager = BrindleLogManager::shared();
    const fs::path file = manager->dayFilePath("ErrorLog");
    manager->dumpData("ErrorLog", std::string("first record\n"));
    manager->dumpData("SystemLog", std::string("other category\n"));
    const ino_t inode = inodeOf(file);
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    {
        PermissionBitsEnforced enforced;
        const int probe = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (probe >= 0) ::close(probe);
        ASSERT_LT(probe, 0) << "the day file still opens for writing";
        manager->dumpData("ErrorLog", std::string("dropped record\n"));
        manager->dumpData("SystemLog", std::string("still written\n"));
    }
    EXPECT_EQ(read(file), "first record\n");
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read);
    EXPECT_EQ(read(manager->dayFilePath("SystemLog")), "other category\nstill written\n");

    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    manager->dumpData("ErrorLog", std::string("later record\n"));
    EXPECT_EQ(read(file), "first record\nlater record\n");
}

TEST_F(BrindleLogStore, UserJourneyLinesMatchFixture) {
    // The line is stamped in UTC even on a device elsewhere.
    platform::TimeZone::setCurrent(*platform::TimeZone::named("Asia/Kolkata"));
    Clock::set(Date::fromTimeIntervalSince1970(1709647402));  // 2024-03-05 14:03:22 UTC
    auto manager = BrindleLogManager::shared();
    manager->logUserEventWithEventName("Save_Order_Clicked", "1001", "Asha Rao");
    manager->logUserEventWithEventName("Network Speed View Controller launched", std::nullopt, std::nullopt);
    EXPECT_EQ(read(logsFolder() / "UserJourneyLog_5-Mar-2024.txt"), readFixture("user-journey-line.txt"));
}

TEST_F(BrindleLogStore, ConcurrentCategoryAppendsStayWhole) {
    auto manager = BrindleLogManager::shared();
    constexpr int kThreads = 8;
    constexpr int kLines = 150;
    const std::string payload(300, 'p');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) {
                manager->logUserEvent(std::to_string(t) + "_" + std::to_string(i), "E", payload);
            }
        });
    }
    for (auto& thread : threads) thread.join();

    const std::string text = read(manager->dayFilePath("UserJourneyLog"));
    std::set<std::string> events;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        const std::string prefix = "2025-Jun-15 10:00:00 +0000\tE\t" + payload + "\t";
        ASSERT_EQ(line.substr(0, prefix.size()), prefix);
        events.insert(line.substr(prefix.size()));
        start = end + 1;
    }
    EXPECT_EQ(events.size(), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(BrindleLogStore, LabelledRecordsFollowTheirTablesOrder) {
    auto manager = BrindleLogManager::shared();
    const std::string separator = "\n" + std::string(56, '*') + "\n";

    manager->setAPINetworkLogs({{"url", "https://h/x"}, {"status", 200}, {"description", "Ping"},
                                {"Description", "ignored"}, {"apiUrl", "ignored"}},
                               false);
    manager->setAPINetworkLogs({{"status", 500}, {"apiUrl", "https://h/y"}, {"Mobile Execution API Details", "t"}}, true);
    EXPECT_EQ(read(manager->dayFilePath("NetworkLog")),
              separator + "Description : Ping\nStatus: 200\nURL : https://h/x\n" + separator +
                  "Mobile Execution API Details : t\nApiUrl : https://h/y\n");

    // Without a "NetworkLog" item in Documents the speed-test record starts with a separator;
    // with an empty one it does not.
    FileManager::removeItem(manager->dayFilePath("NetworkLog"));
    manager->setISPSpeedTestLogs({{"ISP_Server_Address", "10.0.0.1"}, {"description", "ignored"}});
    FileManager::writeAtomically(platform::Paths::documents() / "NetworkLog", std::string());
    manager->setISPSpeedTestLogs({{"Line_No", 3}});
    EXPECT_EQ(read(manager->dayFilePath("NetworkLog")), separator + "ISP Server_Address : 10.0.0.1\nLine_No : 3\n");

    manager->setGoogleLogs({});
    EXPECT_EQ(read(manager->dayFilePath("Google")), separator);
}

TEST_F(BrindleLogStore, InProgressBlockListsTransactionsInOrder) {
    auto manager = BrindleLogManager::shared();
    manager->inProgressTransactionLog({
        {{"Report", "No"}, {"PendingImageCount", 2}, {"TotalImageCount", 5}, {"PendingVideoCount", 1},
         {"TotalDocumentCount", 4}, {"ActivityTypeName", "Inspection"}, {"TransactionId", "T-1"}, {"Company", "10"}},
        {},
    });
    const std::string expected = "\n" + std::string(26, '*') + " 2025-Jun-15 10:00:00 +0000 UTC " +
                                 std::string(30, '*') + "\n" + "\nIn Progress Transaction Count:2\n" + "\n" +
                                 std::string(26, '*') + " 1 " + std::string(30, '*') + "\n\n" +
                                 "TransactionId: T-1\nActivity: Inspection\n# Of Pending Images: 2/5\nReport: No\n" +
                                 "\n" + std::string(26, '*') + " 2 " + std::string(30, '*') + "\n\n" + "\n" +
                                 std::string(59, '*') + "\n";
    EXPECT_EQ(read(manager->dayFilePath("UserJourneyLog")), expected);
}

TEST_F(BrindleLogStore, CleanUpRemovesOnlyLogNamedEntriesOlderThanSevenDays) {
    auto manager = BrindleLogManager::shared();
    const Date now = Clock::now();
    const Date cutOff = now.addingTimeInterval(-604800);
    FileManager::createDirectory(logsFolder() / "oldlogs");
    FileManager::writeAtomically(logsFolder() / "oldlogs" / "inside.txt", std::string("x"));
    struct Entry {
        const char* name;
        Date created;
        bool removed;
    };
    const Entry table[] = {
        {"SystemLog_1-Jun-2025.txt", cutOff.addingTimeInterval(-1), true},
        {"LOGFILE", now.addingTimeInterval(-8 * 86400), true},
        {"catalog.db", now.addingTimeInterval(-30 * 86400), true},
        {"oldlogs", now.addingTimeInterval(-9 * 86400), true},
        {"ErrorLog_8-Jun-2025.txt", cutOff, false},  // exactly seven days: kept
        {"NetworkLog_9-Jun-2025.txt", now.addingTimeInterval(-6 * 86400), false},
        {"Google_1-Jan-2025.txt", now.addingTimeInterval(-90 * 86400), false},
    };
    for (const auto& e : table) {
        if (std::string(e.name) != "oldlogs") FileManager::writeAtomically(logsFolder() / e.name, std::string("x"));
        ASSERT_TRUE(FileManager::setCreationDate(logsFolder() / e.name, e.created));
    }
    const auto cwd = fs::current_path();

    manager->cleanUpLogs();

    std::set<std::string> expected = {"UserJourneyLog_15-Jun-2025.txt"};
    for (const auto& e : table) {
        if (!e.removed) expected.insert(e.name);
    }
    EXPECT_EQ(entries(logsFolder()), expected);
    const std::string line = "2025-Jun-15 10:00:00 +0000\t\t\t7 days before logs deleted\n";
    EXPECT_EQ(read(manager->dayFilePath("UserJourneyLog")), line + line + line + line);
    EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(BrindleLogStore, CleanUpWithoutLogsFolderAndEraseKeepHiddenEntries) {
    auto manager = BrindleLogManager::shared();
    manager->cleanUpLogs();
    EXPECT_FALSE(FileManager::fileExists(logsFolder()));

    const auto documents = platform::Paths::documents();
    manager->dumpData("SystemLog", std::string("x"));
    FileManager::createDirectory(documents / "Log Trace");
    FileManager::writeAtomically(documents / ".hidden", std::string("h"));
    FileManager::writeAtomically(documents / "orders.sqlite", std::string("db"));
    manager->eraseAllDocuments();
    EXPECT_EQ(entries(documents), std::set<std::string>{".hidden"});
}

TEST_F(BrindleLogStore, DeleteZipRemovesArchivesAndKeepsTheList) {
    auto manager = BrindleLogManager::shared();
    const auto documents = platform::Paths::documents();
    FileManager::writeAtomically(documents / "a.zip", std::string("a"));
    FileManager::writeAtomically(documents / "c.zip", std::string("c"));
    manager->setZipFileUrls({documents / "a.zip", documents / "gone.zip", documents / "c.zip"});
    manager->deleteZip();
    EXPECT_TRUE(entries(documents).empty());
    EXPECT_EQ(manager->zipFileUrls().size(), 3u);
}

}  // namespace brindle_log_store_test
