#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Brindle/Hardware/DeviceType.h"
#include "Brindle/Hardware/Hardware.h"
#include "Brindle/Utility/LogSupport/CPU/CPU.h"
#include "Brindle/Utility/System/System.h"
#include "platform/FileManager.h"
#include "tests/support/TestCase.h"

namespace brindle_device_figures_test {

namespace fs = std::filesystem;
using brindle::CPU;
using brindle::DeviceType;

class BrindleDeviceModelTest : public platform::testing::TestCase {};

TEST_F(BrindleDeviceModelTest, IdentifiersResolveToTheirModel) {
    struct Case {
        const char* identifier;
        const char* rawValue;
        const char* displayName;
    };
    const Case cases[] = {
        {"iPhone13,2", "iPhone12", "iPhone 12"},
        {"iPad8,10", "iPadPro11Inch", "iPad Pro 11 Inch"},
        {"iPad13,10", "iPadPro12Inch", "iPad Pro 12 Inch"},
        {"iPhone12,8", "iPhoneSEGen2", "iPhone SE (2nd Gen)"},
        {"iPhone14,6", "iPhoneSE3", "iPhone SE (3rd generation)"},
        {"iPod9,1", "iPodTouch7G", "iPod Touch 7G"},
        {"iPhone14,7", "iPhone14", "iPhone14"},
        {"x86_64", "simulator", "Simulator"},
        {"i386", "simulator", "Simulator"},
        // Unknown to the table: exact, case-sensitive, no trimming.
        {"iPhone4,2", "notAvailable", "Not Available"},
        {"", "notAvailable", "Not Available"},
        {"iphone13,2", "notAvailable", "Not Available"},
        {" iPhone13,2", "notAvailable", "Not Available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const auto model = DeviceType::fromIdentifier(c.identifier);
        EXPECT_EQ(model.rawValue(), c.rawValue);
        EXPECT_EQ(model.displayName(), c.displayName);
    }
}

TEST_F(BrindleDeviceModelTest, TableHasEveryCaseInOrderAndEachIdentifierOnce) {
    const auto all = DeviceType::allCases();
    ASSERT_EQ(all.size(), 72u);
    EXPECT_EQ(all.front().rawValue(), "iPhone2G");
    EXPECT_EQ(all.back().rawValue(), "iPhone14ProMax");
    std::size_t identifiers = 0;
    for (const auto& model : all) {
        identifiers += model.identifiers().size();
        for (const auto& id : model.identifiers()) EXPECT_EQ(DeviceType::fromIdentifier(id), model) << id;
    }
    EXPECT_EQ(identifiers, 140u);
    EXPECT_TRUE(DeviceType::notAvailable().identifiers().empty());

    EXPECT_EQ(DeviceType::fromRawValue("iPhone12Mini")->displayName(), "iPhone 12 Mini");
    EXPECT_FALSE(DeviceType::fromRawValue("iphone12mini"));
    EXPECT_FALSE(DeviceType::fromRawValue("iPhone 12 Mini"));
}

TEST_F(BrindleDeviceModelTest, SimulatedModelComesFromTheEnvironment) {
    const char* before = std::getenv("SIMULATOR_MODEL_IDENTIFIER");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone14,7", 1);
    EXPECT_EQ(DeviceType::current().rawValue(), "iPhone14");
    EXPECT_EQ(brindle::UIDevice::deviceType().displayName(), "iPhone14");
    if (saved)
        setenv("SIMULATOR_MODEL_IDENTIFIER", saved->c_str(), 1);
    else
        unsetenv("SIMULATOR_MODEL_IDENTIFIER");
}

TEST_F(BrindleDeviceModelTest, LegacyShortNamesAreTheirOwnTable) {
    EXPECT_EQ(brindle::Hardware::deviceVersion("iPhone4,3"), "iPhone4S");
    EXPECT_EQ(brindle::Hardware::deviceVersion("x86_64"), "Simulator");
    EXPECT_EQ(brindle::Hardware::deviceVersion("iPhone10,1"), "Unknown");
    EXPECT_EQ(brindle::Hardware::deviceVersion("iPad6,7"), "iPadPro");
}

// Processor shares from a /proc/stat under a temporary root.
class BrindleCpuUsageTest : public platform::testing::TestCase {
protected:
    BrindleCpuUsageTest() { brindle::System::setFactsRoot(homePath() / "facts"); }

    void writeTicks(std::uint64_t user, std::uint64_t system, std::uint64_t idle, std::uint64_t nice) {
        const auto text = "cpu  " + std::to_string(user) + " " + std::to_string(nice) + " " + std::to_string(system) +
                          " " + std::to_string(idle) + " 0 0 0 0 0 0\n";
        ASSERT_TRUE(platform::FileManager::createDirectory(homePath() / "facts/proc"));
        ASSERT_TRUE(platform::FileManager::writeAtomically(homePath() / "facts/proc/stat", text));
    }
};

TEST_F(BrindleCpuUsageTest, SharesSincePreviousSampleAsPercentTexts) {
    struct Step {
        std::uint64_t user, system, idle, nice;  // cumulative ticks
        const char *expectSystem, *expectUser, *expectIdle, *expectNice;
    };
    const Step steps[] = {
        // The first sample measures since boot.
        {30, 10, 60, 0, "10.0 %", "30.0 %", "60.0 %", "0.0 %"},
        {31, 11, 61, 0, "33.33333333333333 %", "33.33333333333333 %", "33.33333333333333 %", "0.0 %"},
        // No tick in between: nothing to divide.
        {31, 11, 61, 0, "N/A", "N/A", "N/A", "N/A"},
        // A share below 0.0001 % is written in exponent form.
        {32, 11, 1600060, 0, "0.0 %", "6.25e-05 %", "99.9999375 %", "0.0 %"},
        {32, 11, 1600060, 4, "0.0 %", "0.0 %", "0.0 %", "100.0 %"},
    };
    for (const auto& s : steps) {
        writeTicks(s.user, s.system, s.idle, s.nice);
        const auto usage = CPU::systemUsage();
        SCOPED_TRACE(usage.system + " | " + usage.user + " | " + usage.idle + " | " + usage.nice);
        EXPECT_EQ(usage.system, s.expectSystem);
        EXPECT_EQ(usage.user, s.expectUser);
        EXPECT_EQ(usage.idle, s.expectIdle);
        EXPECT_EQ(usage.nice, s.expectNice);
    }
}

TEST_F(BrindleCpuUsageTest, UnreadableFiguresAreUnavailableNotFatal) {
    // Nothing under the root: the refused readings answer "N/A" and no counts.
    const auto usage = CPU::systemUsage();
    EXPECT_EQ(usage.system, "N/A");
    EXPECT_EQ(usage.nice, "N/A");
    EXPECT_FALSE(CPU::logicalCores());
    EXPECT_FALSE(CPU::physicalCores());
    EXPECT_EQ(CPU::applicationUsage(), 0.0);
    // A later readable sample still measures from zero.
    writeTicks(1, 1, 2, 0);
    EXPECT_EQ(CPU::systemUsage().idle, "50.0 %");
}

TEST(BrindlePercentTextTest, ShortestRoundTripText) {
    const std::pair<double, const char*> cases[] = {
        {25.0, "25.0 %"}, {0.0, "0.0 %"}, {100.0, "100.0 %"}, {2.5e-05, "2.5e-05 %"},
        {0.0001, "0.0001 %"}, {12.345, "12.345 %"}, {std::nan(""), "N/A"},
    };
    for (const auto& [share, text] : cases) EXPECT_EQ(CPU::percentText(share), text) << share;
}

}  // namespace brindle_device_figures_test
