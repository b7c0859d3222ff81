#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/FileManager.h"
#include "platform/Keychain.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "tests/support/TemporaryHome.h"

namespace keychain_test {

namespace fs = std::filesystem;
using platform::FileManager;
using platform::Keychain;
using platform::Value;

unsigned modeOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

class PlatformKeychain : public ::testing::Test {
protected:
    platform::testing::TemporaryHome home;
};

TEST_F(PlatformKeychain, SecretsRoundTripByServiceAndAccount) {
    EXPECT_FALSE(Keychain::get("auth", "tech01"));
    const Value::Bytes binary{0, 's', 0, 0xfe};
    ASSERT_TRUE(Keychain::set("auth", "tech01", "token-1"));
    ASSERT_TRUE(Keychain::set("auth", "tech01", "token-2"));  // replaces
    ASSERT_TRUE(Keychain::set("auth", "tech02", binary));
    ASSERT_TRUE(Keychain::set("mail", "tech01", "password"));

    EXPECT_EQ(Keychain::getString("auth", "tech01"), "token-2");
    EXPECT_EQ(Keychain::get("auth", "tech02"), binary);
    EXPECT_EQ(Keychain::getString("mail", "tech01"), "password");
    EXPECT_FALSE(Keychain::get("auth", "nobody"));
    EXPECT_FALSE(Keychain::get("nothing", "tech01"));

    EXPECT_TRUE(Keychain::remove("auth", "tech01"));
    EXPECT_FALSE(Keychain::remove("auth", "tech01"));
    EXPECT_FALSE(Keychain::get("auth", "tech01"));
    EXPECT_TRUE(Keychain::get("auth", "tech02"));

    EXPECT_TRUE(Keychain::removeAll("auth"));
    EXPECT_FALSE(Keychain::removeAll("auth"));
    EXPECT_FALSE(Keychain::get("auth", "tech02"));
    EXPECT_EQ(Keychain::getString("mail", "tech01"), "password");
}

TEST_F(PlatformKeychain, SecretsLiveOnlyInAPrivateFileOfTheirOwn) {
    platform::UserDefaults::standard()->set("user", "tech01");
    ASSERT_TRUE(Keychain::set("auth", "tech01", "s3cret-token"));

    const fs::path file = Keychain::filePath();
    EXPECT_EQ(file, home.path() / "Library/Keychain/secrets");
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    // Nothing else in the data root holds the secret.
    for (const auto& entry : fs::recursive_directory_iterator(home.path())) {
        if (!entry.is_regular_file() || entry.path() == file) continue;
        const std::string text = FileManager::contentsAsText(entry.path()).value();
        EXPECT_EQ(text.find("s3cret-token"), std::string::npos) << entry.path();
    }
    platform::UserDefaults::resetStandardUserDefaults();
}

TEST_F(PlatformKeychain, CorruptFileReadsAsEmptyWithoutPrintingIt) {
    ASSERT_TRUE(FileManager::createDirectory(Keychain::filePath().parent_path()));
    ASSERT_TRUE(FileManager::writeAtomically(Keychain::filePath(), std::string_view("CVal s3cret-token garbage")));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Keychain::get("auth", "tech01"));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("corrupt"), std::string::npos);
    EXPECT_EQ(logged.find("s3cret"), std::string::npos);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Keychain::set("auth", "tech01", "new"));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Keychain::getString("auth", "tech01"), "new");
}

// A secrets file that is there but cannot be read is not an empty keychain: a write would
// replace it and lose every secret in it. (Reading /proc/self/mem from its start fails with
// an I/O error even for root, so it stands in for an unreadable file.)
TEST_F(PlatformKeychain, UnreadableFileIsNeverOverwritten) {
    const fs::path file = Keychain::filePath();
    ASSERT_TRUE(FileManager::createDirectory(file.parent_path()));
    fs::create_symlink("/proc/self/mem", file);
    ASSERT_FALSE(FileManager::contents(file).ok());

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Keychain::set("auth", "tech01", "new").ok());
    EXPECT_FALSE(Keychain::remove("auth", "tech01"));
    EXPECT_FALSE(Keychain::removeAll("auth"));
    EXPECT_FALSE(Keychain::get("auth", "tech01"));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_symlink(file)) << "the unreadable file was replaced";
}

}  // namespace keychain_test
