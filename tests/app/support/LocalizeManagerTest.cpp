#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/support/ExtensionHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestCase.h"

namespace {

using corvanta::ExtensionHelper;
using corvanta::LocalizeManager;
using platform::Value;

// The app's texts from a fixture with an "en" and a "fr-CA" folder only.
class LanguageTest : public platform::testing::TestCase {
protected:
    LanguageTest() {
        if (const char* old = std::getenv("CORVANTA_RESOURCES")) previous_ = old;
        setenv("CORVANTA_RESOURCES", (std::string(CORVANTA_FIXTURES_DIR) + "/app/languages").c_str(), 1);
    }
    ~LanguageTest() override {
        if (previous_) {
            setenv("CORVANTA_RESOURCES", previous_->c_str(), 1);
        } else {
            unsetenv("CORVANTA_RESOURCES");
        }
    }

    static Value appleLanguages() { return platform::UserDefaults::standard()->object("AppleLanguages"); }

private:
    std::optional<std::string> previous_;
};

TEST_F(LanguageTest, DeviceLanguageChoosesAShippedLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "en"}, {"fr_FR", "fr-CA"}, {"es_ES", "es-MX"}, {"ja_JP", "ja"}, {"en_GB", "en"}, {"", "en"},
    };
    for (const auto& [device, expected] : cases) {
        SCOPED_TRACE(device);
        platform::Locale::setCurrent(std::string(device));
        auto manager = LocalizeManager::create();
        EXPECT_EQ(manager->getSelectedLocale(), expected);
        EXPECT_EQ(manager->lprojBasePath(), expected);
    }
}

TEST_F(LanguageTest, SelectionIsWrittenToBothDefaultsInFull) {
    auto manager = LocalizeManager::sharedInstance();
    const std::tuple<std::optional<std::string>, std::string, std::string> cases[] = {
        {"fr-CA", "fr-CA", "fr"}, {"ja", "ja", "ja"}, {"es-MX", "es-MX", "es"},
        // Nothing chosen: the device's language (en_US in tests).
        {std::nullopt, "en", "en"}, {"", "en", "en"},
    };
    for (const auto& [code, stored, language] : cases) {
        SCOPED_TRACE(code.value_or("(nil)"));
        manager->setLocale(code);
        EXPECT_EQ(manager->lprojBasePath(), stored);
        EXPECT_EQ(manager->getLocale(), language);
        EXPECT_EQ(appleLanguages(), Value(Value::List{Value(stored)}));
        EXPECT_EQ(ExtensionHelper::localeCode(), std::optional<std::string>(stored));
    }
}

TEST_F(LanguageTest, TextsComeFromTheSelectedFolderOnly) {
    auto manager = LocalizeManager::sharedInstance();
    EXPECT_EQ(LocalizeManager::localizedStringForKey("TryAgain"), "Please try again.");
    manager->setLocale("fr-CA");
    EXPECT_EQ(LocalizeManager::localizedStringForKey("TryAgain"), "Veuillez réessayer.");
    // No fall-back to English: a key the French table lacks shows as the key.
    EXPECT_EQ(LocalizeManager::localizedStringForKey("OnlyEnglish"), "OnlyEnglish");
    // A language without a folder keeps the French texts, yet is still recorded.
    manager->setLocale("ja");
    EXPECT_EQ(LocalizeManager::localizedStringForKey("Information"), "Renseignements");
    EXPECT_EQ(ExtensionHelper::localeCode(), std::optional<std::string>("ja"));
    // A code that tries to leave the bundle is just a missing folder.
    manager->setLocale("../languages/CorvantaApp/en");
    EXPECT_EQ(LocalizeManager::localizedStringForKey("Information"), "Renseignements");
}

TEST_F(LanguageTest, ExtensionShowsServerTimesOnTheTechniciansClock) {
    struct Case {
        const char* what;
        Value offset;
        std::optional<std::string> serverFormat;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"five hours behind", Value(-18000), "yyyy-MM-dd'T'HH:mm:ss", "2024-03-05T17:30:00", "05-Mar-2024 | 12:30 PM"},
        {"offset as text", Value("19800"), "yyyy-MM-dd'T'HH:mm:ss", "2024-03-05T17:30:00", "05-Mar-2024 | 11:00 PM"},
        {"no offset: UTC", Value(), "yyyy-MM-dd'T'HH:mm:ss", "2024-03-05T17:30:00", "05-Mar-2024 | 05:30 PM"},
        {"fractions and zone", Value(-18000), "yyyy-MM-dd'T'HH:mm:ss", "2024-03-05T17:30:00.000Z", ""},
        {"no server format", Value(-18000), std::nullopt, "2024-03-05T17:30:00", ""},
        {"emptied format", Value(""), "", "2024-03-05T17:30:00", ""},
    };
    // The device's own zone must not matter.
    platform::TimeZone::setCurrent(*platform::TimeZone::named("Asia/Tokyo"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExtensionHelper::updateTimeZoneOffset(c.offset);
        ExtensionHelper::updateServerDateFormat(c.serverFormat);
        ExtensionHelper::updateUserDateFormat("dd-MMM-yyyy | hh:mm a");
        EXPECT_EQ(ExtensionHelper::technicianDateStringFromUTC(c.text), c.expected);
    }
}

TEST_F(LanguageTest, ExtensionTextsFollowTheSharedLanguage) {
    ExtensionHelper::updateLocaleCode("fr-CA");
    EXPECT_EQ(ExtensionHelper::localisedString("Information"), std::optional<std::string>("Renseignements"));
    EXPECT_EQ(ExtensionHelper::localisedString("Missing"), std::optional<std::string>("Missing"));
    ExtensionHelper::updateLocaleCode("ja");
    EXPECT_EQ(ExtensionHelper::localisedString("Information"), std::nullopt);
    // Empty: the manager answers, and records the language it chose.
    ExtensionHelper::updateLocaleCode("");
    EXPECT_EQ(ExtensionHelper::localisedString("TryAgain"), std::optional<std::string>("Please try again."));
    EXPECT_EQ(ExtensionHelper::localeCode(), std::optional<std::string>("en"));
}

}  // namespace
