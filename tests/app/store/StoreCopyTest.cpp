#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreCopy.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "tests/app/support/DiagnosticsTestSupport.h"
#include "tests/support/TestCase.h"

namespace store_copy_test {

using corvanta::StoreCopy;
using platform::Value;
namespace support = diagnostics_test_support;
namespace fs = std::filesystem;

class StoreCopyTest : public platform::testing::TestCase {
protected:
    fs::path liveFile() const { return platform::Paths::documents() / "Corvantas.sqlite"; }
};

TEST_F(StoreCopyTest, CopyKeepsNameAndRowsButNoSecretAnywhereInTheFile) {
    support::storeSecrets();
    // Still in the live store's log until the copy checkpoints it.
    auto copy = StoreCopy::makeOfAppStore();
    ASSERT_TRUE(copy) << copy.error().localizedDescription();

    EXPECT_EQ(copy->filename(), "Corvantas.sqlite");
    EXPECT_NE(copy->parent_path(), liveFile().parent_path());
    // The file alone is the copy: nothing of it waits in a log beside it.
    EXPECT_FALSE(fs::exists(copy->string() + "-wal"));
    EXPECT_TRUE(support::secretsIn(*copy).empty()) << support::secretsIn(*copy).front();


    // The other settings and the rows stay; the secret keys stay too, with empty values.
    auto companies = support::decodedValues(*copy, "CompanySettings", "settingObj");
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_NE(companies[0].find("D042"), std::string::npos) << companies[0];
    EXPECT_NE(companies[0].find("APIKeyiOS"), std::string::npos) << companies[0];
    EXPECT_EQ(support::decodedValues(*copy, "Users", "settingsobj").size(), 1u);

    // The live store is untouched.
    EXPECT_EQ(support::secretsIn(liveFile()).size(), 3u);

    StoreCopy::remove(*copy);
    EXPECT_FALSE(fs::exists(copy->parent_path()));
}

TEST_F(StoreCopyTest, SettingsReplacedEarlierDoNotTravelInFreePages) {
    // The first settings of the company, replaced later: their row is deleted, its pages freed.
    Value first = support::companySettings(true);
    for (const auto& [key, value] : support::secrets()) first.set(key, Value("old" + value));
    Value entry = Value::dictionary({{"Key", Value("C1")}, {"Value", Value::list({first})}});
    ASSERT_TRUE(corvanta::CompanySettings::savemultipleCompanySettings(Value::list({entry})));
    support::storeSecrets();

    auto copy = StoreCopy::makeOfAppStore();
    ASSERT_TRUE(copy);
    auto bytes = platform::FileManager::contents(*copy);
    ASSERT_TRUE(bytes);
    for (const auto& [key, value] : support::secrets()) EXPECT_FALSE(support::bytesContain(*bytes, value)) << key;
    StoreCopy::remove(*copy);
}

TEST_F(StoreCopyTest, BlankingReachesEveryDepthAndLeavesOtherValues) {
    struct Case {
        const char* name;
        Value input;
        Value expected;
        bool changed;
    };
    const Case cases[] = {
        {"top level", Value::dictionary({{"APIKeyiOS", "k"}, {"DealerCode", "D"}}),
         Value::dictionary({{"APIKeyiOS", ""}, {"DealerCode", "D"}}), true},
        {"in a list of entries",
         Value::list({Value::dictionary({{"Key", "C1"}, {"Value", Value::list({Value::dictionary({{"TomTomAPIKey", "t"}})})}})}),
         Value::list({Value::dictionary({{"Key", "C1"}, {"Value", Value::list({Value::dictionary({{"TomTomAPIKey", ""}})})}})}),
         true},
        {"a number counts as a value", Value::dictionary({{"QuilletClientSecretKey", 42}}),
         Value::dictionary({{"QuilletClientSecretKey", ""}}), true},
        {"already blank", Value::dictionary({{"APIKeyiOS", ""}}), Value::dictionary({{"APIKeyiOS", ""}}), false},
        {"a key's name as a value is no secret", Value::dictionary({{"Name", "APIKeyiOS"}}),
         Value::dictionary({{"Name", "APIKeyiOS"}}), false},
        {"plain text", Value("APIKeyiOS"), Value("APIKeyiOS"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool changed = false;
        EXPECT_EQ(StoreCopy::blankSecrets(c.input, changed), c.expected);
        EXPECT_EQ(changed, c.changed);
    }
}

TEST_F(StoreCopyTest, RemoveLeavesPathsItDidNotMake) {
    const fs::path mine = platform::Paths::documents() / "keep" / "Corvantas.sqlite";
    ASSERT_TRUE(platform::FileManager::createDirectory(mine.parent_path()));
    ASSERT_TRUE(platform::FileManager::writeAtomically(mine, std::string_view("x")));
    StoreCopy::remove(mine);
    EXPECT_TRUE(fs::exists(mine));
}

}  // namespace store_copy_test
