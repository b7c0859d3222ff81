#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/Utility/Zipping/Zipping.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/zip/ZipArchive.h"
#include "tests/support/TestCase.h"

namespace brindle_zipping_test {

namespace fs = std::filesystem;
using platform::FileManager;

std::vector<std::string> names(const fs::path& archive) {
    std::vector<std::string> list;
    if (auto entries = platform::zip::ZipArchive::entries(archive))
        for (const auto& entry : *entries) list.push_back(entry.name);
    return list;
}

std::size_t temporaryItems() {
    auto list = FileManager::contentsOfDirectory(platform::Paths::temporary());
    return list ? list->size() : 0;
}

class BrindleZippingTest : public platform::testing::TestCase {
protected:
    fs::path documents = platform::Paths::documents();
};

TEST_F(BrindleZippingTest, FolderAndFileArchivesBesideTheirSource) {
    ASSERT_TRUE(FileManager::createDirectory(documents / "Logs"));
    ASSERT_TRUE(FileManager::writeAtomically(documents / "Logs/a.txt", "a"));
    // An earlier item at the destination, even a folder, is replaced.
    ASSERT_TRUE(FileManager::createDirectory(documents / "Logs.zip/old"));
    auto folder = brindle::URL::zip(documents / "Logs");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, documents / "Logs.zip");
    auto folderNames = names(*folder);
    EXPECT_NE(std::find(folderNames.begin(), folderNames.end(), "Logs/a.txt"), folderNames.end());
    EXPECT_TRUE(FileManager::fileExists(documents / "Logs/a.txt"));

    ASSERT_TRUE(FileManager::writeAtomically(documents / "X.sqlite", "db"));
    auto file = brindle::URL::zip(documents / "X.sqlite");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, documents / "X.sqlite.zip");
    EXPECT_EQ(names(*file), std::vector<std::string>{"X.sqlite"});
    EXPECT_EQ(temporaryItems(), 0u);

    auto explicitDestination = brindle::URL::zip(documents / "X.sqlite", documents / "copy");
    ASSERT_TRUE(explicitDestination);
    EXPECT_EQ(names(documents / "copy"), std::vector<std::string>{"X.sqlite"});
}

TEST_F(BrindleZippingTest, MissingSourceAndBytes) {
    auto missing = brindle::URL::zip(documents / "absent.sqlite");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().domain(), FileManager::kErrorDomain);
    EXPECT_FALSE(FileManager::fileExists(documents / "absent.sqlite.zip"));

    const std::size_t before = temporaryItems();
    auto bytes = brindle::Data::zip({});
    ASSERT_TRUE(bytes);
    auto entries = platform::zip::ZipArchive::entries(*bytes);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].size, 0u);
    EXPECT_EQ(temporaryItems(), before);
}

}  // namespace brindle_zipping_test
