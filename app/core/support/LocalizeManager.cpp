#include "app/core/support/LocalizeManager.h"

#include <mutex>

#include "app/core/support/CustomLocale.h"
#include "app/core/support/ExtensionHelper.h"
#include "platform/Bundle.h"
#include "platform/DebugLog.h"
#include "platform/FileManager.h"
#include "platform/Json.h"
#include "platform/Locale.h"
#include "platform/Shared.h"
#include "platform/Testing.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"

namespace corvanta {

namespace {

// The texts in use: the table of the last language folder found, or the main bundle's own
// lookup while no folder was ever found. Shared by the whole process, like the bundle it
// stands for.
struct CurrentBundle {
    std::mutex mutex;
    bool found = false;
    std::shared_ptr<const platform::Value::Dictionary> table;
};

CurrentBundle& currentBundle() {
    static CurrentBundle* made = [] {
        auto* b = new CurrentBundle;
        platform::testing::addResetHook("corvanta.LocalizeManager", [b] {
            std::lock_guard lock(b->mutex);
            b->found = false;
            b->table.reset();
        });
        return b;
    }();
    return *made;
}

std::vector<std::string> splitDash(const std::string& code) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto dash = code.find('-', start);
        parts.push_back(code.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return parts;
}

std::shared_ptr<const platform::Value::Dictionary> readTable(const std::filesystem::path& folder) {
    auto table = std::make_shared<platform::Value::Dictionary>();
    auto bytes = platform::FileManager::contents(folder / "Localizable.json").optional();
    if (!bytes) return table;
    auto parsed = platform::json::read(*bytes).optional();
    if (parsed && parsed->isDictionary()) *table = *parsed->dictionaryPtr();
    return table;
}

}  // namespace

LocalizeManager::LocalizeManager() {
    availableLocales_ = {
        CustomLocale::create("en", "gb", "United Kingdom"),
        CustomLocale::create("ja", "jp", "Japan"),
        CustomLocale::create("fr-CA", "ca", "Canada"),
        CustomLocale::create("es-MX", "mx", "Mexico"),
    };
}

std::shared_ptr<LocalizeManager> LocalizeManager::create() {
    auto made = std::shared_ptr<LocalizeManager>(new LocalizeManager);
    made->setLprojBasePath(made->getSelectedLocale());
    return made;
}

std::shared_ptr<LocalizeManager> LocalizeManager::sharedInstance() { return platform::shared<LocalizeManager>(); }

std::string LocalizeManager::localizedStringForKey(std::string_view key) { return sharedInstance()->text(key); }

std::string LocalizeManager::text(std::string_view key) const {
    std::shared_ptr<const platform::Value::Dictionary> table;
    bool found = false;
    {
        auto& b = currentBundle();
        std::lock_guard lock(b.mutex);
        found = b.found;
        table = b.table;
    }
    if (!found) return platform::Bundle::main().localizedString(key);
    auto it = table->find(std::string(key));
    if (it == table->end() || !it->second.isString()) return std::string(key);
    return it->second.stringValue();
}

void LocalizeManager::setLprojBasePath(const std::optional<std::string>& code) {
    lprojBasePath_ = (code && !code->empty()) ? *code : getSelectedLocale();
    updateCurrentBundle();
    ExtensionHelper::updateLocaleCode(lprojBasePath_);
}

std::string LocalizeManager::lprojBasePath() const { return lprojBasePath_; }

std::string LocalizeManager::getLocale() const {
    auto parts = splitDash(lprojBasePath_);
    return parts.size() < 2 ? lprojBasePath_ : parts.front();
}

std::string LocalizeManager::getSelectedLocale() const {
    try {
        const std::string current = platform::Locale::current().languageCode();
        if (current.empty()) return "en";
        for (const auto& locale : availableLocales_) {
            if (splitDash(locale->languageCode()).front() == current) return locale->languageCode();
        }
        return "en";
    } catch (const std::exception& e) {
        platform::debugLog(std::string("getSelectedLocale error: ") + e.what());
        return "en";
    }
}

void LocalizeManager::updateCurrentBundle() {
    // Only a plain folder name of the bundle: a code never leads elsewhere.
    std::optional<std::filesystem::path> folder;
    if (lprojBasePath_.find('/') == std::string::npos && lprojBasePath_ != "." && lprojBasePath_ != "..") {
        folder = platform::Bundle::main().path(lprojBasePath_, "lproj");
    }
    {
        auto& b = currentBundle();
        if (folder && platform::FileManager::isDirectory(*folder)) {
            auto table = readTable(*folder);
            std::lock_guard lock(b.mutex);
            b.found = true;
            b.table = std::move(table);
        } else {
            platform::debugLog("lproj files not found on project directory. \n Hint:Localize your strings file");
        }
    }
    auto defaults = platform::UserDefaults::standard();
    defaults->set("AppleLanguages", platform::Value(platform::Value::List{platform::Value(lprojBasePath_)}));
    defaults->synchronize();
}

}  // namespace corvanta
