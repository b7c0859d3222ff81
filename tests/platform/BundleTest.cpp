#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Bundle.h"
#include "platform/FileManager.h"
#include "platform/Locale.h"
#include "platform/Testing.h"
#include "tests/support/TemporaryHome.h"

namespace bundle_test {

namespace fs = std::filesystem;
using platform::Bundle;
using platform::Locale;
using platform::Value;

const fs::path kFixtures = fs::path(CORVANTA_FIXTURES_DIR) / "bundle";

// Points $CORVANTA_RESOURCES somewhere (or nowhere) for a scope.
class ScopedResources {
public:
    explicit ScopedResources(const char* root) {
        if (const char* old = std::getenv("CORVANTA_RESOURCES")) previous_ = old;
        if (root) {
            setenv("CORVANTA_RESOURCES", root, 1);
        } else {
            unsetenv("CORVANTA_RESOURCES");
        }
    }
    ~ScopedResources() {
        if (previous_) {
            setenv("CORVANTA_RESOURCES", previous_->c_str(), 1);
        } else {
            unsetenv("CORVANTA_RESOURCES");
        }
    }

private:
    std::optional<std::string> previous_;
};

class PlatformBundle : public ::testing::Test {
protected:
    void TearDown() override {
        platform::testing::resetProcess();
        Locale::resetToDefaults();
    }

    platform::testing::TemporaryHome home;
    ScopedResources resources{kFixtures.c_str()};
    Bundle bundle = Bundle::named("TestBundle");
};

TEST_F(PlatformBundle, LocalizedStringFallsBackByLanguageThenAnswersTheKey) {
    const struct {
        const char* language;
        const char* key;
        const char* table;
        const char* expected;
    } cases[] = {
        {"de", "greeting", "Localizable", "Hallo"},
        {"de-AT", "greeting", "Localizable", "Hallo"},  // region dropped
        {"de_DE", "umlaut", "Localizable", "Gr\u00f6\u00dfe \u00e4ndern"},
        {"pt-BR", "greeting", "Localizable", "Ol\u00e1"},
        {"pt_BR", "greeting", "Localizable", "Ol\u00e1"},
        {"pt-PT", "greeting", "Localizable", "Hello"},
        {"fr", "greeting", "Localizable", "Hello"},
        {"de", "only_en", "Localizable", "English only"},
        {"de", "only_base", "Localizable", "Base only"},
        {"en", "empty", "Localizable", ""},        // an empty text is still a text
        {"en", "not_text", "Localizable", "not_text"},
        {"de", "missing key", "Localizable", "missing key"},
        {"de", "offline", "Alerts", "You are offline."},
        {"de", "greeting", "NoSuchTable", "greeting"},
        {"de", "greeting", "../de.lproj/Localizable", "greeting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.table + " " + c.key);
        EXPECT_EQ(bundle.localizedString(c.key, c.table, std::string(c.language)), c.expected);
    }
}

// A language comes from settings or the device; its table is still read from inside the bundle.
TEST_F(PlatformBundle, LanguageCannotLeadOutOfTheBundle) {
    const fs::path outside = home.path() / "evil.lproj";
    ASSERT_TRUE(platform::FileManager::createDirectory(outside));
    ASSERT_TRUE(platform::FileManager::writeAtomically(outside / "Localizable.json", std::string_view(R"({"greeting":"Gotcha"})")));
    for (const std::string& language : {(home.path() / "evil").string(), std::string("../../../../../../../../..") + (home.path() / "evil").string()}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(bundle.localizedString("greeting", "Localizable", language), "Hello");
        Locale::setPreferredLanguages({language});
        EXPECT_EQ(bundle.localizedString("greeting"), "Hello");
        EXPECT_EQ(bundle.path("Localizable", "json"), kFixtures / "TestBundle/en.lproj/Localizable.json");
    }
}

TEST_F(PlatformBundle, DefaultLanguageIsTheDevicesPreferredOne) {
    EXPECT_EQ(bundle.localizedString("greeting"), "Hello");
    Locale::setPreferredLanguages({"fr-FR", "de-DE", "en"});
    EXPECT_EQ(bundle.localizedString("greeting"), "Hallo");
    Locale::setPreferredLanguages({"pt-BR"});
    EXPECT_EQ(bundle.localizedString("greeting"), "Ol\u00e1");
    EXPECT_EQ(bundle.localizations(), (std::vector<std::string>{"Base", "de", "en", "pt-BR"}));
}

TEST_F(PlatformBundle, ResourcesAreFoundByNameInsideTheBundleOnly) {
    const fs::path folder = kFixtures / "TestBundle";
    EXPECT_EQ(bundle.resourcePath(), folder);
    EXPECT_EQ(bundle.path("logo", "txt"), folder / "logo.txt");
    EXPECT_EQ(bundle.path("logo", ".txt"), folder / "logo.txt");
    EXPECT_EQ(bundle.path("logo.txt"), folder / "logo.txt");
    EXPECT_EQ(bundle.path("styles/map", "json"), folder / "styles/map.json");
    EXPECT_FALSE(bundle.path("map", "json"));
    EXPECT_FALSE(bundle.path("../TestBundle/logo", "txt"));
    EXPECT_FALSE(bundle.path("/etc/hostname"));
    EXPECT_EQ(bundle.data("logo", "txt"), (Value::Bytes{'l', 'o', 'g', 'o', ' ', 'b', 'y', 't', 'e', 's', '\n'}));
    EXPECT_FALSE(bundle.data("nothing", "here"));

    // Localised resources follow the preferred languages, then Base.
    EXPECT_EQ(bundle.path("banner", "txt"), folder / "Base.lproj/banner.txt");
    Locale::setPreferredLanguages({"de-CH"});
    EXPECT_EQ(bundle.path("banner", "txt"), folder / "de.lproj/banner.txt");
}

TEST_F(PlatformBundle, InfoDictionaryAndAMissingBundle) {
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"), Value("4.2.1"));
    EXPECT_EQ(bundle.infoDictionary().size(), 3u);
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("Nope").isNull());

    Bundle missing = Bundle::named("NoSuchDeliverable");
    EXPECT_TRUE(missing.infoDictionary().empty());
    EXPECT_EQ(missing.localizedString("greeting"), "greeting");
    EXPECT_FALSE(missing.path("logo", "txt"));
}

TEST_F(PlatformBundle, MainBundleIsTheProgramsDeliverable) {
    EXPECT_EQ(Bundle::main().name(), Bundle::kDefaultMainBundleName);
    Bundle::setMainBundleName("TestBundle");
    EXPECT_EQ(Bundle::main().localizedString("greeting", "Localizable", std::string("de")), "Hallo");
    platform::testing::resetProcess();
    EXPECT_EQ(Bundle::main().name(), Bundle::kDefaultMainBundleName);
}

TEST(PlatformBundleRoot, ResourcesSitBesideTheProgramUnlessOverridden) {
    ScopedResources unset(nullptr);
    EXPECT_EQ(Bundle::resourcesRoot(), fs::path(CORVANTA_TEST_BIN_DIR) / "resources");
    EXPECT_EQ(Bundle::named("CorvantaApp").resourcePath(), fs::path(CORVANTA_TEST_BIN_DIR) / "resources/CorvantaApp");
}

TEST_F(PlatformBundle, BrokenTableIsReportedAndIgnored) {
    ScopedResources elsewhere(home.path().c_str());
    ASSERT_TRUE(platform::FileManager::createDirectory(home.path() / "Broken/en.lproj"));
    ASSERT_TRUE(platform::FileManager::createDirectory(home.path() / "Broken/Base.lproj"));
    ASSERT_TRUE(platform::FileManager::writeAtomically(home.path() / "Broken/en.lproj/Localizable.json",
                                                       std::string_view("{\"greeting\": \"Hel")));
    ASSERT_TRUE(platform::FileManager::writeAtomically(home.path() / "Broken/Base.lproj/Localizable.json",
                                                       std::string_view("[\"greeting\"]")));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Bundle::named("Broken").localizedString("greeting"), "greeting");
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("en.lproj/Localizable.json"), std::string::npos);
    EXPECT_NE(logged.find("Base.lproj/Localizable.json"), std::string::npos);
}

}  // namespace bundle_test
