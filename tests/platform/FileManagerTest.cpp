#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "tests/support/TemporaryHome.h"

namespace file_manager_test {

namespace fs = std::filesystem;
using platform::Date;
using platform::FileManager;
using platform::Value;

unsigned modeOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

class PlatformFileManager : public ::testing::Test {
protected:
    platform::testing::TemporaryHome home;
    fs::path root = platform::Paths::documents();
};

TEST_F(PlatformFileManager, AtomicWriteReplacesWholeFilePrivately) {
    const fs::path file = root / "order.json";
    ASSERT_TRUE(FileManager::writeAtomically(file, std::string_view("first version, longer")));
    ::chmod(file.c_str(), 0644);  // a replaced file comes back private
    const Value::Bytes bytes{0, 1, 2, 0xff, 0};
    ASSERT_TRUE(FileManager::writeAtomically(file, bytes));

    EXPECT_EQ(FileManager::contents(file).value(), bytes);
    EXPECT_EQ(FileManager::fileSize(file).value(), bytes.size());
    EXPECT_EQ(modeOf(file), 0600u);
    // No temporary file is left beside it.
    EXPECT_EQ(FileManager::contentsOfDirectory(root).value(), std::vector<std::string>{"order.json"});

    ASSERT_TRUE(FileManager::writeAtomically(root / "empty", std::string_view()));
    EXPECT_EQ(FileManager::contentsAsText(root / "empty").value(), "");
}

TEST_F(PlatformFileManager, CreateDirectoryMakesPrivateParents) {
    const fs::path deep = root / "a/b/c";
    ASSERT_TRUE(FileManager::createDirectory(deep));
    ASSERT_TRUE(FileManager::createDirectory(deep));  // already there
    for (const fs::path& folder : {root / "a", root / "a/b", deep}) EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_TRUE(FileManager::isDirectory(deep));

    ASSERT_TRUE(FileManager::writeAtomically(root / "plain", std::string_view("x")));
    EXPECT_FALSE(FileManager::isDirectory(root / "plain"));
    EXPECT_EQ(FileManager::createDirectory(root / "plain").error().code(), FileManager::kWriteFileExists);
    // A file in the way of a parent is the same refusal.
    EXPECT_EQ(FileManager::createDirectory(root / "plain/below").error().code(), FileManager::kWriteFileExists);
}

TEST_F(PlatformFileManager, FailuresCarryThePhoneCodesAndThePath) {
    ASSERT_TRUE(FileManager::writeAtomically(root / "a", std::string_view("a")));
    ASSERT_TRUE(FileManager::writeAtomically(root / "b", std::string_view("b")));
    const fs::path missing = root / "missing";
    const struct {
        const char* what;
        platform::Result<void> result;
        std::int64_t code;
        fs::path path;
    } cases[] = {
        {"write into a missing folder", FileManager::writeAtomically(missing / "x", std::string_view("x")),
         FileManager::kNoSuchFile, missing / "x"},
        {"remove a missing file", FileManager::removeItem(missing), FileManager::kNoSuchFile, missing},
        {"move a missing file", FileManager::moveItem(missing, root / "c"), FileManager::kNoSuchFile, missing},
        {"move onto a file", FileManager::moveItem(root / "a", root / "b"), FileManager::kWriteFileExists, root / "b"},
        {"copy onto a file", FileManager::copyItem(root / "a", root / "b"), FileManager::kWriteFileExists, root / "b"},
        {"copy a missing file", FileManager::copyItem(missing, root / "c"), FileManager::kReadNoSuchFile, missing},
        {"date of a missing file", FileManager::setModificationDate(missing, Date(0)), FileManager::kNoSuchFile,
         missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.result);
        EXPECT_EQ(c.result.error().domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(c.result.error().code(), c.code);
        EXPECT_EQ(c.result.error().userInfo().at(FileManager::kFilePathKey), Value(c.path.string()));
    }
    EXPECT_EQ(FileManager::contents(missing).error().code(), FileManager::kReadNoSuchFile);
    EXPECT_EQ(FileManager::fileSize(missing).error().code(), FileManager::kReadNoSuchFile);
    EXPECT_EQ(FileManager::contentsOfDirectory(missing).error().code(), FileManager::kReadNoSuchFile);
    EXPECT_EQ(FileManager::modificationDate(missing).error().code(), FileManager::kReadNoSuchFile);
    // Neither refused move nor copy touched the files.
    EXPECT_EQ(FileManager::contentsAsText(root / "a").value(), "a");
    EXPECT_EQ(FileManager::contentsAsText(root / "b").value(), "b");
}

TEST(PlatformFileManagerErrors, ErrnoMapsToReadOrWriteCodes) {
    const struct {
        int error;
        std::int64_t reading;
        std::int64_t writing;
    } cases[] = {
        {ENOENT, 260, 4},   {ENOTDIR, 260, 4}, {EACCES, 257, 513}, {EPERM, 257, 513}, {EROFS, 257, 513},
        {EEXIST, 516, 516}, {ENOSPC, 640, 640}, {EIO, 256, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(FileManager::fileError(c.error, "/x", false).code(), c.reading);
        EXPECT_EQ(FileManager::fileError(c.error, "/x", true).code(), c.writing);
    }
}

TEST_F(PlatformFileManager, CopyMoveAndRemoveWholeFolders) {
    const fs::path source = root / "photos";
    ASSERT_TRUE(FileManager::createDirectory(source / "order-7"));
    ASSERT_TRUE(FileManager::writeAtomically(source / "b.jpg", std::string_view("12345")));
    ASSERT_TRUE(FileManager::writeAtomically(source / "a.jpg", std::string_view("123")));
    ASSERT_TRUE(FileManager::writeAtomically(source / "order-7/c.jpg", std::string_view("1234567")));
    fs::create_symlink("a.jpg", source / "link");  // counted once, copied as a link

    EXPECT_EQ(FileManager::contentsOfDirectory(source).value(),
              (std::vector<std::string>{"a.jpg", "b.jpg", "link", "order-7"}));
    EXPECT_EQ(FileManager::folderSize(source), 15u);
    EXPECT_EQ(FileManager::folderSize(root / "missing"), 0u);

    ASSERT_TRUE(FileManager::copyItem(source, root / "copy"));
    EXPECT_EQ(FileManager::contentsAsText(root / "copy/order-7/c.jpg").value(), "1234567");
    EXPECT_TRUE(fs::is_symlink(root / "copy/link"));
    EXPECT_EQ(modeOf(root / "copy/order-7"), 0700u);
    EXPECT_EQ(modeOf(root / "copy/a.jpg"), 0600u);
    EXPECT_EQ(FileManager::folderSize(root / "copy"), 15u);

    ASSERT_TRUE(FileManager::moveItem(root / "copy", root / "moved"));
    EXPECT_FALSE(FileManager::fileExists(root / "copy"));
    EXPECT_EQ(FileManager::contentsAsText(root / "moved/b.jpg").value(), "12345");

    ASSERT_TRUE(FileManager::removeItem(root / "moved"));
    EXPECT_FALSE(FileManager::fileExists(root / "moved"));
    // A link is removed, not what it points at.
    ASSERT_TRUE(FileManager::removeItem(source / "link"));
    EXPECT_TRUE(FileManager::fileExists(source / "a.jpg"));
}

bool makeSocket(const fs::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.string().size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A folder holding something that is no file, folder or link is refused at once (a pipe
// would block the copy forever), and no half-made copy stays behind to pass for a whole one.
TEST_F(PlatformFileManager, FailedCopyLeavesNoPartialDestination) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"socket", makeSocket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = root / c.name;
        ASSERT_TRUE(FileManager::createDirectory(source));
        ASSERT_TRUE(FileManager::writeAtomically(source / "a.txt", std::string_view("report")));
        ASSERT_TRUE(c.make(source / "z-special"));

        const fs::path copy = root / (std::string(c.name) + "-copy");
        auto copied = FileManager::copyItem(source, copy);
        EXPECT_FALSE(copied.ok());
        EXPECT_FALSE(fs::exists(fs::symlink_status(copy))) << "a partial copy was left";
        // The single entry alone is refused the same way.
        EXPECT_FALSE(FileManager::copyItem(source / "z-special", root / (std::string(c.name) + "-one")).ok());
        EXPECT_FALSE(fs::exists(fs::symlink_status(root / (std::string(c.name) + "-one"))));
    }
}

TEST_F(PlatformFileManager, CreationDateIsTheSettableModificationTime) {
    const fs::path file = root / "log.txt";
    ASSERT_TRUE(FileManager::writeAtomically(file, std::string_view("x")));
    const Date cases[] = {Date(700000000.25), Date(-100.5), Date(0)};
    for (Date date : cases) {
        SCOPED_TRACE(date.timeIntervalSinceReferenceDate());
        ASSERT_TRUE(FileManager::setCreationDate(file, date));
        EXPECT_NEAR(FileManager::creationDate(file)->timeIntervalSinceReferenceDate(),
                    date.timeIntervalSinceReferenceDate(), 1e-6);
        EXPECT_EQ(FileManager::modificationDate(file).value(), FileManager::creationDate(file).value());
    }
    // Folders carry a date too (old log folders are pruned by it).
    ASSERT_TRUE(FileManager::setModificationDate(root, Date(5)));
    EXPECT_EQ(FileManager::modificationDate(root).value(), Date(5));
}

}  // namespace file_manager_test
