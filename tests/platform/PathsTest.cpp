#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "tests/support/TemporaryHome.h"

namespace paths_test {

namespace fs = std::filesystem;
using platform::Paths;
using platform::SafePath;

unsigned modeOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Sets or clears one environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(PlatformPaths, StandardFoldersAreCreatedPrivateBelowTheRoot) {
    platform::testing::TemporaryHome home;
    const fs::path root = home.path() / "nested/home";  // not there yet: made on first use
    ScopedEnv env("CORVANTA_HOME", root.c_str());

    EXPECT_EQ(Paths::dataRoot(), root);
    EXPECT_EQ(modeOf(root), 0700u);
    const struct {
        std::function<fs::path()> folder;
        const char* relative;
    } cases[] = {
        {Paths::documents, "Documents"},
        {Paths::applicationSupport, "Library/Application Support"},
        {Paths::caches, "Library/Caches"},
        {Paths::preferences, "Library/Preferences"},
        {Paths::temporary, "tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(c.folder(), root / c.relative);
        EXPECT_TRUE(fs::is_directory(root / c.relative));
        EXPECT_EQ(modeOf(root / c.relative), 0700u);
        EXPECT_EQ(modeOf((root / c.relative).parent_path()), 0700u);
    }
}

TEST(PlatformPaths, RootFollowsTheEnvironmentOnEveryCall) {
    platform::testing::TemporaryHome first;
    EXPECT_EQ(Paths::documents(), first.path() / "Documents");
    {
        platform::testing::TemporaryHome second;
        EXPECT_EQ(Paths::documents(), second.path() / "Documents");
    }
    EXPECT_EQ(Paths::documents(), first.path() / "Documents");

    // Without $CORVANTA_HOME the root is below $HOME.
    ScopedEnv home("HOME", first.path().c_str());
    ScopedEnv unset("CORVANTA_HOME", nullptr);
    EXPECT_EQ(Paths::dataRoot(), first.path() / ".local/share/corvanta");
    EXPECT_TRUE(fs::is_directory(first.path() / ".local/share/corvanta"));
}

TEST(PlatformPaths, AppGroupContainerTakesOnlyAPlainIdentifier) {
    platform::testing::TemporaryHome home;
    auto container = Paths::appGroupContainer("group.example.app");
    ASSERT_TRUE(container);
    EXPECT_EQ(*container, home.path() / "Shared/AppGroup/group.example.app");
    EXPECT_TRUE(fs::is_directory(*container));
    EXPECT_EQ(Paths::appGroupContainer("group.example.app"), container);

    for (const char* bad : {"", ".", "..", "a/b", "../escape", "/abs"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Paths::appGroupContainer(bad));
    }
}

// A folder with links pointing in, out, back to itself, nowhere outside, and in a loop.
class PlatformSafePath : public ::testing::Test {
protected:
    void SetUp() override {
        folder = home.path() / "inbox";
        outside = home.path() / "elsewhere";
        fs::create_directories(folder / "sub");
        fs::create_directories(outside);
        fs::create_directory_symlink(outside, folder / "out");
        fs::create_directory_symlink("sub", folder / "in");
        fs::create_directory_symlink(".", folder / "self");
        fs::create_symlink(outside / "not-yet", folder / "dangling");
        fs::create_symlink("../../elsewhere/x", folder / "sub/relative-out");
        fs::create_symlink("../sub", folder / "sub/relative-in");
        fs::create_symlink("loop-b", folder / "loop-a");
        fs::create_symlink("loop-a", folder / "loop-b");
    }

    platform::testing::TemporaryHome home;
    fs::path folder;
    fs::path outside;
};

TEST_F(PlatformSafePath, RefusesAnythingThatLeavesTheFolder) {
    const struct {
        std::string name;
        const char* expected;  // relative to the folder; null when refused
    } cases[] = {
        {"report.pdf", "report.pdf"},
        {"sub/report.pdf", "sub/report.pdf"},
        {"./sub//report.pdf", "sub/report.pdf"},
        {"in/report.pdf", "in/report.pdf"},
        {"sub/relative-in/x", "sub/relative-in/x"},
        {"..hidden", "..hidden"},
        {"a\\..\\b", "a\\..\\b"},  // a backslash is an ordinary character here
        {"", nullptr},
        {".", nullptr},
        {"./", nullptr},
        {"..", nullptr},
        {"../x", nullptr},
        {"sub/../../x", nullptr},
        {"sub/..", nullptr},
        {"/etc/passwd", nullptr},
        {std::string("a\0b", 3), nullptr},
        {"out", nullptr},
        {"out/x", nullptr},
        {"self", nullptr},
        {"dangling", nullptr},
        {"sub/relative-out", nullptr},
        {"loop-a", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto joined = SafePath::join(folder, c.name);
        if (c.expected) {
            ASSERT_TRUE(joined);
            EXPECT_EQ(*joined, folder / c.expected);
        } else {
            EXPECT_FALSE(joined) << *joined;
        }
    }
}

TEST_F(PlatformSafePath, FileNameRefusesSeparatorsAndWorksBelowALinkedFolder) {
    EXPECT_TRUE(SafePath::joinName(folder, "a.txt"));
    EXPECT_FALSE(SafePath::joinName(folder, "sub/a.txt"));
    EXPECT_FALSE(SafePath::joinName(folder, "out"));

    // The folder itself may be reached through a link.
    fs::create_directory_symlink(folder, home.path() / "alias");
    EXPECT_EQ(SafePath::joinName(home.path() / "alias", "a.txt"), home.path() / "alias/a.txt");
    EXPECT_FALSE(SafePath::join(home.path() / "alias", "out/a.txt"));
}

}  // namespace paths_test
