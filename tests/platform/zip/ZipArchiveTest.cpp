#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileManager.h"
#include "platform/zip/ZipArchive.h"
#include "tests/support/TemporaryHome.h"

extern char** environ;

namespace zip_archive_test {

namespace fs = std::filesystem;
using platform::FileManager;
using platform::Value;
using platform::zip::ZipArchive;
using platform::zip::ZipEntry;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string textOf(const Value::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct UnzipCheck {
    int status = -1;
    std::string output;
};

// Runs the system's unzip -t on the archive and collects its report.
UnzipCheck unzipTest(const fs::path& archive) {
    const fs::path report = archive.parent_path() / (archive.filename().string() + ".report");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string program = "/usr/bin/unzip", flag = "-t", path = archive.string();
    char* argv[] = {program.data(), flag.data(), path.data(), nullptr};
    pid_t pid = 0;
    UnzipCheck check;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        check.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    check.output = textOf(report);
    fs::remove(report);
    return check;
}

std::vector<std::string> namesOf(const std::vector<ZipEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    return names;
}

class ZipArchiveTest : public ::testing::Test {
protected:
    // Logs/ with a nested tree, an empty folder and a large compressible file.
    void SetUp() override {
        logs = home.path() / "Documents" / "Logs";
        write(logs / "a.txt", "first file\n");
        write(logs / "sub" / "b.log", "second\nfile\n");
        write(logs / "sub" / "deeper" / "c.bin", large);
        fs::create_directories(logs / "empty");
    }

    platform::testing::TemporaryHome home;
    fs::path logs;
    const std::string large = std::string(100000, 'x') + std::string("\0\1\2", 3);
};

TEST_F(ZipArchiveTest, PacksNestedFolderThatUnzipAccepts) {
    struct Case {
        std::optional<std::string> topFolder;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {std::nullopt, {"a.txt", "empty/", "sub/", "sub/b.log", "sub/deeper/", "sub/deeper/c.bin"}},
        {"Logs",
         {"Logs/", "Logs/a.txt", "Logs/empty/", "Logs/sub/", "Logs/sub/b.log", "Logs/sub/deeper/",
          "Logs/sub/deeper/c.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topFolder.value_or("no top folder"));
        auto archive = ZipArchive::pack(logs, {}, {c.topFolder});
        ASSERT_TRUE(archive.ok()) << archive.error().localizedDescription();
        EXPECT_EQ(*archive, home.path() / "Documents" / "Logs.zip");

        const UnzipCheck check = unzipTest(*archive);
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_NE(check.output.find("No errors detected"), std::string::npos) << check.output;

        auto entries = ZipArchive::entries(*archive);
        ASSERT_TRUE(entries.ok());
        EXPECT_EQ(namesOf(*entries), c.names);
        const std::string prefix = c.topFolder ? *c.topFolder + "/" : "";
        auto big = ZipArchive::read(*archive, prefix + "sub/deeper/c.bin");
        ASSERT_TRUE(big.ok());
        EXPECT_EQ(textOf(*big), large);
        EXPECT_EQ(textOf(ZipArchive::read(*archive, prefix + "sub/b.log").value()), "second\nfile\n");
        const auto bigEntry = std::find_if(entries->begin(), entries->end(),
                                           [&](const ZipEntry& e) { return e.name == prefix + "sub/deeper/c.bin"; });
        ASSERT_NE(bigEntry, entries->end());
        EXPECT_EQ(bigEntry->size, large.size());
        EXPECT_LT(bigEntry->compressedSize, large.size() / 10);
    }
    // The folder itself is left as it was.
    EXPECT_EQ(textOf(logs / "a.txt"), "first file\n");
}

TEST_F(ZipArchiveTest, PacksSingleFileBesideItOrWhereTold) {
    const fs::path database = home.path() / "Documents" / "X.sqlite";
    write(database, "SQLite format 3");
    auto beside = ZipArchive::pack(database);
    ASSERT_TRUE(beside.ok());
    EXPECT_EQ(*beside, home.path() / "Documents" / "X.sqlite.zip");
    EXPECT_EQ(namesOf(ZipArchive::entries(*beside).value()), std::vector<std::string>{"X.sqlite"});
    EXPECT_EQ(unzipTest(*beside).status, 0);

    // An explicit destination is used unchanged and replaces the file there.
    const fs::path target = home.path() / "report";
    write(target, "old contents");
    auto told = ZipArchive::pack(database, target, {"Data"});
    ASSERT_TRUE(told.ok());
    EXPECT_EQ(*told, target);
    EXPECT_EQ(namesOf(ZipArchive::entries(target).value()), (std::vector<std::string>{"Data/", "Data/X.sqlite"}));
    EXPECT_EQ(textOf(ZipArchive::read(target, "Data/X.sqlite").value()), "SQLite format 3");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ZipArchiveTest, EmptyFolderGivesAnArchiveOfNothing) {
    auto archive = ZipArchive::pack(logs / "empty");
    ASSERT_TRUE(archive.ok());
    auto entries = ZipArchive::entries(*archive);
    ASSERT_TRUE(entries.ok());
    EXPECT_TRUE(entries->empty());
}

TEST_F(ZipArchiveTest, ReportsFileErrors) {
    struct Case {
        const char* name;
        fs::path source;
        fs::path destination;
        std::int64_t code;
        fs::path reportedPath;
    };
    const fs::path missing = home.path() / "missing";
    const Case cases[] = {
        {"missing source", missing, {}, FileManager::kReadNoSuchFile, missing},
        {"destination folder missing", logs, missing / "Logs.zip", FileManager::kNoSuchFile, missing / "Logs.zip"},
        {"destination is a folder", logs, logs / "sub", FileManager::kWriteUnknown, logs / "sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ZipArchive::pack(c.source, c.destination);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().domain(), FileManager::kErrorDomain);
        EXPECT_EQ(result.error().code(), c.code);
        EXPECT_EQ(result.error().userInfo().at(FileManager::kFilePathKey).stringValue(), c.reportedPath.string());
    }
    EXPECT_FALSE(fs::exists(home.path() / "missing.zip"));
    EXPECT_TRUE(fs::is_directory(logs / "sub"));
}

TEST_F(ZipArchiveTest, PacksBytesInMemory) {
    for (const std::string& content : {std::string(), std::string("hello"), large}) {
        SCOPED_TRACE(content.size());
        auto archive = ZipArchive::packBytes(Value::Bytes(content.begin(), content.end()), "data.bin");
        ASSERT_TRUE(archive.ok()) << archive.error().localizedDescription();
        auto entries = ZipArchive::entries(*archive);
        ASSERT_TRUE(entries.ok());
        ASSERT_EQ(entries->size(), 1u);
        EXPECT_EQ((*entries)[0].name, "data.bin");
        EXPECT_EQ((*entries)[0].size, content.size());
        EXPECT_EQ(textOf(ZipArchive::read(*archive, "data.bin").value()), content);

        const fs::path file = home.path() / "memory.zip";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(archive->data()),
                                                    static_cast<std::streamsize>(archive->size()));
        EXPECT_EQ(unzipTest(file).status, 0);
    }
}

TEST_F(ZipArchiveTest, RefusesDamagedOrForeignArchives) {
    const std::string text = "a line that repeats, a line that repeats, a line that repeats\n";
    auto archive = ZipArchive::packBytes(Value::Bytes(text.begin(), text.end()), "notes.txt");
    ASSERT_TRUE(archive.ok());

    auto missingEntry = ZipArchive::read(*archive, "other.txt");
    ASSERT_FALSE(missingEntry.ok());
    EXPECT_EQ(missingEntry.error().code(), FileManager::kNoSuchFile);

    const Value::Bytes foreign = {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'};
    for (const auto& result : {ZipArchive::entries(foreign).error(), ZipArchive::read(Value::Bytes{}, "x").error()})
        EXPECT_EQ(result.code(), ZipArchive::kReadCorruptFile);

    // Damage the compressed data of the one entry, which follows its local header, name and extra field.
    Value::Bytes damaged = *archive;
    const std::size_t dataStart = 30 + (damaged[26] | damaged[27] << 8) + (damaged[28] | damaged[29] << 8);
    damaged[dataStart + 2] ^= 0xFF;
    auto read = ZipArchive::read(damaged, "notes.txt");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().domain(), FileManager::kErrorDomain);

    auto absent = ZipArchive::entries(home.path() / "absent.zip");
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().code(), FileManager::kReadNoSuchFile);
}

TEST_F(ZipArchiveTest, ArchiveInsideThePackedFolderIsNotPackedIntoItself) {
    const fs::path inside = logs / "sub" / "Logs.zip";
    ASSERT_TRUE(ZipArchive::pack(logs, inside).ok());
    // Packed again over the archive of the first run, which now lies in the folder.
    auto again = ZipArchive::pack(logs, inside);
    ASSERT_TRUE(again.ok()) << again.error().localizedDescription();
    EXPECT_EQ(namesOf(ZipArchive::entries(inside).value()),
              (std::vector<std::string>{"a.txt", "empty/", "sub/", "sub/b.log", "sub/deeper/", "sub/deeper/c.bin"}));
    EXPECT_EQ(unzipTest(inside).status, 0);
    // Also when the folder is named through a path that differs in spelling.
    ASSERT_TRUE(ZipArchive::pack(logs / "sub" / ".." / "sub", logs / "sub" / "Sub.zip").ok());
    auto again2 = ZipArchive::pack(logs / "sub", logs / "sub" / "deeper" / ".." / "Sub.zip");
    ASSERT_TRUE(again2.ok());
    EXPECT_EQ(namesOf(ZipArchive::entries(logs / "sub" / "Sub.zip").value()),
              (std::vector<std::string>{"Logs.zip", "b.log", "deeper/", "deeper/c.bin"}));
}

TEST_F(ZipArchiveTest, TopFolderNameNeverMakesAbsoluteOrDoubledNames) {
    struct Case {
        std::optional<std::string> top;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {std::string(), {"b.log", "deeper/", "deeper/c.bin"}},
        {std::string("/"), {"b.log", "deeper/", "deeper/c.bin"}},
        {std::string("/Logs/"), {"Logs/", "Logs/b.log", "Logs/deeper/", "Logs/deeper/c.bin"}},
        {std::string("Logs"), {"Logs/", "Logs/b.log", "Logs/deeper/", "Logs/deeper/c.bin"}},
    };
    const fs::path target = home.path() / "top.zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.top);
        ASSERT_TRUE(ZipArchive::pack(logs / "sub", target, {c.top}).ok());
        EXPECT_EQ(namesOf(ZipArchive::entries(target).value()), c.names);
    }
}

}  // namespace zip_archive_test
