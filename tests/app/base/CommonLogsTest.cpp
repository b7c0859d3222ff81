#include <ctime>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/store/StoreSupport.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestCase.h"

namespace common_logs_test {

using corvanta::Common;
using platform::Date;
using platform::FileManager;
using platform::Value;

Date utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return Date::fromTimeIntervalSince1970(static_cast<double>(timegm(&t)));
}

std::string entry(const std::string& stamp, const std::string& text) {
    return "\n" + std::string(114, '=') + "\n" + stamp + ":" + text + "\n";
}

class CommonLogsTest : public platform::testing::TestCase {
protected:
    static void drain() { Common::serialQueue()->sync([] {}); }
    static std::string contents(const std::filesystem::path& file) {
        auto text = FileManager::contentsAsText(file);
        return text ? text.value() : std::string("<missing>");
    }
    static std::filesystem::path logs() { return platform::Paths::documents() / "Logs"; }
};

TEST_F(CommonLogsTest, EntriesOfADayAppendInPostingOrderWithTheEmployeeClock) {
    platform::UserDefaults::standard()->set("emp_TimeZoneOffset", Value(3600.0));
    platform::Clock::set(utc(2025, 6, 15, 10, 0, 42));
    ASSERT_FALSE(FileManager::fileExists(logs()));

    Common::addLog("");
    Common::addLog("first reply");
    corvanta::StoreSupport::addLog("second from the store");
    drain();

    // The employee's wall clock with the seconds dropped; the file's day is the device's.
    EXPECT_EQ(contents(logs() / "log_15062025.txt"),
              entry("2025-06-15T11:00:00", "first reply") + entry("2025-06-15T11:00:00", "second from the store"));
    auto files = FileManager::contentsOfDirectory(logs());
    ASSERT_TRUE(files);
    EXPECT_EQ(files.value(), std::vector<std::string>{"log_15062025.txt"});
}

TEST_F(CommonLogsTest, EntryPostedBeforeMidnightAndWrittenAfterGoesToTheNextDay) {
    platform::UserDefaults::standard()->set("emp_TimeZoneOffset", Value(0.0));
    platform::Clock::set(utc(2025, 6, 15, 23, 59, 50));
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Common::serialQueue()->async([released] { released.wait(); });

    Common::addLog("late upload");
    platform::Clock::set(utc(2025, 6, 16, 0, 0, 20));
    release.set_value();
    drain();

    EXPECT_FALSE(FileManager::fileExists(logs() / "log_15062025.txt"));
    EXPECT_EQ(contents(logs() / "log_16062025.txt"), entry("2025-06-16T00:00:00", "late upload"));
}

TEST_F(CommonLogsTest, DocumentLogIsOneFileForAllDays) {
    platform::Clock::set(utc(2025, 6, 15, 8, 30, 0));
    Common::addNewDocumentLog("saved a.pdf");
    Common::addNewDocumentLog("");
    drain();
    platform::Clock::set(utc(2025, 6, 17, 9, 15, 0));
    Common::addNewDocumentLog("removed a.pdf");
    drain();

    EXPECT_EQ(contents(platform::Paths::documents() / "Data" / "DocumentLog.txt"),
              entry("2025-06-15T08:30:00", "saved a.pdf") + entry("2025-06-17T09:15:00", "removed a.pdf"));
}

TEST_F(CommonLogsTest, WriteStaysInsideTheDocumentsFolder) {
    const auto documents = platform::Paths::documents();
    Common::writeToLogFile("x", "../escape.txt", "/Logs/");
    Common::writeToLogFile("x", "escape.txt", "/../../");
    Common::writeToLogFile("x", "nested.txt", "/Data/1001/20/");
    Common::writeToLogFile("", "empty.txt", "/Logs/");

    EXPECT_FALSE(FileManager::fileExists(documents.parent_path() / "escape.txt"));
    EXPECT_FALSE(FileManager::fileExists(documents.parent_path().parent_path() / "escape.txt"));
    EXPECT_FALSE(FileManager::fileExists(documents / "Logs" / "empty.txt"));
    EXPECT_EQ(contents(documents / "Data" / "1001" / "20" / "nested.txt"), "x");
}

TEST_F(CommonLogsTest, ModelNamesComeFromTheTableInRowOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone10,6", "iPhone X"},
        {"iPhone10,3", "iPhone X"},
        {"x86_64", "SIMULATOR"},
        {"i386", "SIMULATOR"},
        {"iPad2,5", "iPad Mini"},
        {"iPad2,4", "iPad 2"},
        {"iPad8,8", "iPad Pro (12.9-inch) (3rd generation)"},
        {"iPhone13,1", "iPhone 12 Mini"},
        {"iPhone16,2", "iPhone16,2"},  // newer than the table
        {"iphone10,6", "iphone10,6"},  // exact match only
        {"", ""},
    };
    for (const auto& [identifier, name] : cases) EXPECT_EQ(Common::mapToDevice(identifier), name) << identifier;
}

}  // namespace common_logs_test
