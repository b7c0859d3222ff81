#include "app/core/support/LocalizeManager.h"

#include <mutex>

#include "platform/Bundle.h"
#include "platform/Testing.h"

namespace corvanta {

namespace {

struct Selection {
    std::mutex mutex;
    std::optional<std::string> language;
};

Selection& selection() {
    static Selection* s = [] {
        auto* made = new Selection;
        platform::testing::addResetHook("corvanta.localizeManager", [] { LocalizeManager::setSelectedLanguage({}); });
        return made;
    }();
    return *s;
}

}  // namespace

std::string LocalizeManager::localizedStringForKey(std::string_view key) {
    return platform::Bundle::main().localizedString(key, "Localizable", selectedLanguage());
}

void LocalizeManager::setSelectedLanguage(std::optional<std::string> language) {
    std::lock_guard lock(selection().mutex);
    selection().language = std::move(language);
}

std::optional<std::string> LocalizeManager::selectedLanguage() {
    std::lock_guard lock(selection().mutex);
    return selection().language;
}

}  // namespace corvanta
