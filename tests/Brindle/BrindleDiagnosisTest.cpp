#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Brindle/DiskStatus/DiskStatus.h"
#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/Utility/System/System.h"
#include "platform/FileManager.h"
#include "tests/support/TestCase.h"

namespace brindle_diagnosis_test {

namespace fs = std::filesystem;
using brindle::BrindleLogManager;

std::string read(const fs::path& file) {
    auto text = platform::FileManager::contentsAsText(file);
    return text ? *text : std::string("<missing>");
}

class BrindleDiagnosisTest : public platform::testing::TestCase {
protected:
    BrindleDiagnosisTest() {
        // Fixed machine: 2 cores / 4 threads, 2 GiB, charging, half brightness, up for an hour.
        brindle::System::setFactsRoot(fs::path(CORVANTA_FIXTURES_DIR) / "brindle/device");
        brindle::DiskStatus::setFiguresForTesting(std::pair<std::int64_t, std::int64_t>{64LL << 30, 16LL << 30});
    }
    std::shared_ptr<BrindleLogManager> manager = BrindleLogManager::shared();
};

TEST_F(BrindleDiagnosisTest, SystemRecordMatchesTheMachine) {
    manager->logSystemDiagnosis("Orders", "Sync failed: orders/open", "42", "sync()");
    EXPECT_EQ(read(manager->dayFilePath("SystemLog")),
              read(fs::path(CORVANTA_FIXTURES_DIR) / "brindle/system-diagnosis.json"));
}

TEST_F(BrindleDiagnosisTest, ErrorRecordsFollowEachOtherWithoutBreak) {
    manager->logErrorDiagnosis("Orders", "line\tone", "7", "load()");
    manager->logErrorDiagnosisWithStrLog(std::nullopt);
    manager->logErrorDiagnosis({{"b2", "x"}, {"B10", "y"}, {"a", "\u00e9"}});
    const std::string stars(61, '*');
    EXPECT_EQ(read(manager->dayFilePath("ErrorLog")),
              "{\n"
              "  \"" + stars + "\" : \"2025-Jun-15 10:00:00 +0000\",\n"
              "  \"Description\" : \"line\\tone\",\n"
              "  \"Function\" : \"load()\",\n"
              "  \"Line_No\" : \"7\",\n"
              "  \"Screen\" : \"Orders\"\n"
              "}{\n\n}{\n"
              // Case-insensitive, digit runs by value.
              "  \"a\" : \"\u00e9\",\n"
              "  \"b2\" : \"x\",\n"
              "  \"B10\" : \"y\"\n"
              "}");
}

}  // namespace brindle_diagnosis_test
