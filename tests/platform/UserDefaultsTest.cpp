#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/Testing.h"
#include "platform/UserDefaults.h"
#include "platform/ValueCoding.h"
#include "tests/support/TemporaryHome.h"

namespace user_defaults_test {

namespace fs = std::filesystem;
using platform::Date;
using platform::FileManager;
using platform::UserDefaults;
using platform::Value;

unsigned modeOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

class PlatformUserDefaults : public ::testing::Test {
protected:
    void TearDown() override { platform::testing::resetProcess(); }

    // What a fresh process would read.
    static std::shared_ptr<UserDefaults> reloaded() {
        UserDefaults::resetStandardUserDefaults();
        return UserDefaults::standard();
    }

    platform::testing::TemporaryHome home;
};

TEST_F(PlatformUserDefaults, MissingKeysAnswerThePhoneDefaults) {
    auto defaults = UserDefaults::standard();
    EXPECT_EQ(defaults->integer("absent"), 0);
    EXPECT_FALSE(defaults->boolean("absent"));
    EXPECT_EQ(defaults->double_("absent"), 0.0);
    EXPECT_EQ(defaults->string("absent"), std::nullopt);
    EXPECT_EQ(defaults->data("absent"), std::nullopt);
    EXPECT_TRUE(defaults->object("absent").isNull());
    EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
    EXPECT_FALSE(fs::exists(defaults->filePath()));  // reading writes nothing
}

TEST_F(PlatformUserDefaults, TypedReadsConvertLeniently) {
    auto defaults = UserDefaults::standard();
    defaults->set("text", "12abc");
    defaults->set("yes", "YES");
    defaults->set("real", 3.9);
    defaults->set("flag", true);
    defaults->set("bytes", Value(Value::Bytes{1, 2}));
    const struct {
        const char* key;
        std::int64_t integer;
        bool boolean;
        double real;
        std::optional<std::string> text;
    } cases[] = {
        {"text", 12, true, 12.0, "12abc"},
        {"yes", 0, true, 0.0, "YES"},
        {"real", 3, true, 3.9, "3.9"},
        {"flag", 1, true, 1.0, "1"},
        {"bytes", 0, false, 0.0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults->integer(c.key), c.integer);
        EXPECT_EQ(defaults->boolean(c.key), c.boolean);
        EXPECT_DOUBLE_EQ(defaults->double_(c.key), c.real);
        EXPECT_EQ(defaults->string(c.key), c.text);
    }
}

TEST_F(PlatformUserDefaults, ValuesSurviveAReloadWithTheirKinds) {
    const Value record = Value::dictionary({
        {"when", Value(Date(736000000.125))},
        {"blob", Value(Value::Bytes{0, 0xff, 0})},
        {"list", Value::list({1, 2.5, "three"})},
    });
    auto defaults = UserDefaults::standard();
    defaults->set("record", record);
    defaults->set("count", 42);
    defaults->set("gone", "soon");
    defaults->remove("gone");
    defaults->set("nulled", "soon");
    defaults->set("nulled", Value());  // null removes, as setting nil does

    auto fresh = reloaded();
    ASSERT_NE(fresh.get(), defaults.get());
    EXPECT_EQ(fresh->object("record"), record);
    EXPECT_TRUE(fresh->object("record")["when"].isDate());
    EXPECT_EQ(fresh->integer("count"), 42);
    EXPECT_EQ(fresh->dictionaryRepresentation().size(), 2u);

    EXPECT_EQ(modeOf(fresh->filePath()), 0600u);
    EXPECT_EQ(fresh->filePath(), platform::Paths::preferences() / "standard.defaults");
    EXPECT_EQ(modeOf(fresh->filePath().parent_path()), 0700u);
}

TEST_F(PlatformUserDefaults, ResetProcessDropsTheSharedInstances) {
    auto before = UserDefaults::standard();
    EXPECT_EQ(UserDefaults::standard(), before);
    EXPECT_EQ(UserDefaults::suite(""), before);
    before->set("k", "v");
    platform::testing::resetProcess();

    // A new home after the reset starts clean.
    platform::testing::TemporaryHome other;
    auto after = UserDefaults::standard();
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->string("k"));
}

TEST_F(PlatformUserDefaults, SuitesAreSeparateFilesAndRefuseUnsafeNames) {
    auto group = UserDefaults::suite("group.example.app");
    ASSERT_TRUE(group);
    EXPECT_EQ(UserDefaults::suite("group.example.app"), group);
    group->set("pushText", "shared");
    EXPECT_FALSE(UserDefaults::standard()->string("pushText"));
    EXPECT_EQ(group->filePath(), platform::Paths::preferences() / "group.example.app.defaults");

    for (const char* bad : {"..", ".", "../x", "a/b", "/etc"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(UserDefaults::suite(bad), nullptr);
    }

    // A program that names its standard defaults keeps them apart from another's.
    UserDefaults::setStandardName("extension");
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(UserDefaults::standard()->name(), "extension");
}

TEST_F(PlatformUserDefaults, StaleTemporaryFileDoesNotDisturbTheStoredValues) {
    auto defaults = UserDefaults::standard();
    defaults->set("token", "kept");
    // A write torn by a crash leaves its temporary file behind, half written.
    const fs::path stale = defaults->filePath().parent_path() / ".standard.defaults.Ab12Cd";
    ASSERT_TRUE(FileManager::writeAtomically(stale, std::string_view("CVal\x01\x07garb")));

    auto fresh = reloaded();
    EXPECT_EQ(fresh->string("token"), "kept");
    fresh->set("second", 2);
    EXPECT_EQ(reloaded()->dictionaryRepresentation(),
              (Value::Dictionary{{"second", Value(2)}, {"token", Value("kept")}}));
}

TEST_F(PlatformUserDefaults, CorruptFileReadsAsEmptyAndIsReplacedOnTheNextChange) {
    const fs::path file = platform::Paths::preferences() / "standard.defaults";
    const struct {
        const char* what;
        Value::Bytes bytes;
    } cases[] = {
        {"garbage", Value::Bytes{'n', 'o', 't', 0, 1}},
        {"truncated", [] {
             auto bytes = platform::ValueCoding::encode(Value::dictionary({{"a", "long enough text"}}));
             bytes.resize(bytes.size() - 3);
             return bytes;
         }()},
        {"not a dictionary", platform::ValueCoding::encode(Value::list({1}))},
        {"empty", Value::Bytes{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FileManager::writeAtomically(file, c.bytes));
        ::testing::internal::CaptureStderr();
        auto defaults = reloaded();
        EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("standard.defaults"), std::string::npos);

        defaults->set("fresh", 1);
        EXPECT_EQ(reloaded()->dictionaryRepresentation(), (Value::Dictionary{{"fresh", Value(1)}}));
    }
}

TEST_F(PlatformUserDefaults, ChangesFromAnotherProcessArePickedUp) {
    auto defaults = UserDefaults::standard();
    defaults->set("mine", 1);
    // The extension rewrites the shared file behind this instance's back.
    ASSERT_TRUE(FileManager::writeAtomically(
        defaults->filePath(), platform::ValueCoding::encode(Value::dictionary({{"mine", 1}, {"theirs", 2}}))));
    EXPECT_EQ(defaults->integer("theirs"), 2);
    defaults->set("later", 3);  // keeps their change
    EXPECT_EQ(reloaded()->dictionaryRepresentation().size(), 3u);
}

TEST_F(PlatformUserDefaults, FailedWriteKeepsTheValuesUntilSynchronizeSucceeds) {
    auto defaults = UserDefaults::standard();
    defaults->set("kept", 1);
    // The file vanishes and cannot be written again for now.
    const fs::path folder = defaults->filePath().parent_path();
    fs::remove_all(folder);
    ASSERT_TRUE(FileManager::writeAtomically(folder, std::string_view("in the way")));

    ::testing::internal::CaptureStderr();
    defaults->set("pending", "value");
    EXPECT_FALSE(defaults->synchronize());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
    EXPECT_EQ(defaults->string("pending"), "value");
    EXPECT_EQ(defaults->integer("kept"), 1);

    fs::remove(folder);
    EXPECT_TRUE(defaults->synchronize());
    auto fresh = reloaded();
    EXPECT_EQ(fresh->string("pending"), "value");
    EXPECT_EQ(fresh->integer("kept"), 1);
}

TEST_F(PlatformUserDefaults, RegisteredDefaultsAreFallbacksOnly) {
    auto defaults = UserDefaults::standard();
    defaults->registerDefaults({{"interval", Value(30)}, {"sound", Value(true)}});
    defaults->set("interval", 5);
    EXPECT_EQ(defaults->integer("interval"), 5);
    EXPECT_TRUE(defaults->boolean("sound"));
    EXPECT_EQ(defaults->dictionaryRepresentation().size(), 2u);

    auto fresh = reloaded();
    EXPECT_FALSE(fresh->boolean("sound"));
    EXPECT_EQ(fresh->integer("interval"), 5);
}

TEST_F(PlatformUserDefaults, ConcurrentWritersLoseNothing) {
    auto defaults = UserDefaults::standard();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([defaults, t] {
            for (int i = 0; i < 25; ++i) {
                defaults->set("k" + std::to_string(t) + "-" + std::to_string(i), i);
                (void)defaults->integer("k0-0");
            }
        });
    }
    for (auto& writer : writers) writer.join();
    auto fresh = reloaded();
    EXPECT_EQ(fresh->dictionaryRepresentation().size(), 100u);
    EXPECT_EQ(fresh->integer("k3-24"), 24);
}

// The app and its extension each hold the shared suite and write it at the same time (two
// instances over one file stand in for the two processes): neither loses the other's keys.
TEST_F(PlatformUserDefaults, TwoProcessesWritingOneSuiteLoseNothing) {
    auto app = UserDefaults::suite("group.corvanta");
    UserDefaults::resetStandardUserDefaults();
    auto extension = UserDefaults::suite("group.corvanta");
    ASSERT_NE(app, extension);

    std::vector<std::thread> writers;
    for (const auto& [defaults, prefix] : {std::pair{app, "app-"}, std::pair{extension, "ext-"}}) {
        writers.emplace_back([defaults = defaults, prefix = std::string(prefix)] {
            for (int i = 0; i < 40; ++i) defaults->set(prefix + std::to_string(i), i);
        });
    }
    for (auto& writer : writers) writer.join();

    UserDefaults::resetStandardUserDefaults();
    auto fresh = UserDefaults::suite("group.corvanta");
    EXPECT_EQ(fresh->dictionaryRepresentation().size(), 80u);
    EXPECT_EQ(app->dictionaryRepresentation().size(), 80u);
}

}  // namespace user_defaults_test
