#include "app/core/support/ExtensionHelper.h"

#include "app/core/support/LocalizeManager.h"
#include "platform/Bundle.h"
#include "platform/DateFormatter.h"
#include "platform/FileManager.h"
#include "platform/Json.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "platform/UserDefaults.h"

namespace corvanta {

namespace {

// Opened afresh on every access: the other process may have written since.
std::shared_ptr<platform::UserDefaults> group() {
    return platform::UserDefaults::suite(ExtensionHelper::getGroupidentifier());
}

void store(const char* key, const std::optional<std::string>& text) {
    group()->set(key, text ? platform::Value(*text) : platform::Value());
}

std::optional<std::string> read(const char* key) { return group()->string(key); }

}  // namespace

void ExtensionHelper::updateTimeZoneOffset(const platform::Value& offset) { group()->set("timeZoneOffset", offset); }
platform::Value ExtensionHelper::timeZoneOffset() { return group()->object("timeZoneOffset"); }
void ExtensionHelper::updateLocaleCode(const std::optional<std::string>& code) { store("languageCode", code); }
std::optional<std::string> ExtensionHelper::localeCode() { return read("languageCode"); }
void ExtensionHelper::updateServerDateFormat(const std::optional<std::string>& format) {
    store("serverDateFormat", format);
}
std::optional<std::string> ExtensionHelper::serverDateFormat() { return read("serverDateFormat"); }
void ExtensionHelper::updateUserDateFormat(const std::optional<std::string>& format) { store("dateFormat", format); }
std::optional<std::string> ExtensionHelper::userDateFormat() { return read("dateFormat"); }

std::string ExtensionHelper::technicianDateStringFromUTC(const std::string& text) {
    const std::string serverFormat = serverDateFormat().value_or("");
    if (serverFormat.empty()) return "";
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::posix());
    formatter.setDateFormat(serverFormat);
    formatter.setTimeZone(platform::TimeZone::utc());
    auto parsed = formatter.date(text);
    if (!parsed) return "";
    const double offset = timeZoneOffset().doubleValue();
    formatter.setDateFormat(userDateFormat().value_or(""));
    return formatter.string(parsed->addingTimeInterval(offset));
}

std::optional<std::string> ExtensionHelper::localisedString(const std::string& key) {
    const std::string code = localeCode().value_or("");
    if (code.empty()) return LocalizeManager::localizedStringForKey(key);
    if (code.find('/') != std::string::npos || code == "." || code == "..") return std::nullopt;
    auto folder = platform::Bundle::main().path(code, "lproj");
    if (!folder || !platform::FileManager::isDirectory(*folder)) return std::nullopt;
    auto bytes = platform::FileManager::contents(*folder / "Localizable.json").optional();
    if (bytes) {
        if (auto table = platform::json::read(*bytes).optional()) {
            const platform::Value& text = (*table)[key];
            if (text.isString()) return text.stringValue();
        }
    }
    return key;
}

}  // namespace corvanta
