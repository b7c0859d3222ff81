#include "app/core/base/Common.h"

#include <algorithm>
#include <cctype>

#include "app/core/base/AesCrypt.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/GoogleMapAPIHelper.h"
#include "platform/DebugLog.h"
#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "platform/UserDefaults.h"
#include "platform/crypto/Base64.h"
#include "platform/device/CameraPermission.h"

namespace corvanta {

using platform::Value;

namespace {

const Value& setting(std::string_view key) {
    const auto& settings = AppDelegate::shared()->settings;
    if (!settings) return Value::null();
    auto it = settings->dict().find(key);
    return it == settings->dict().end() ? Value::null() : it->second;
}

// Missing or empty gives the default; otherwise the platform's truth value of the text.
bool booleanIfPresent(const Value& value, bool fallback) {
    if (value.isNull() || (value.isString() && value.stringValue().empty())) return fallback;
    return value.boolValue();
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The stored settings dictionary of the signed-in company (the last matching entry); the
// company is copied to the delegate first.
Value loggedInCompanySettings() {
    Value all;
    OfflineServiceCalls::create()->getCompaniesSettings("", [&](const Value& v) { all = v; });
    const auto app = AppDelegate::shared();
    app->loggedinCompany = StoreSupport::textOrEmpty(CoreDataHelper::getCredentials("loggedInCompany"));
    Value found;
    if (const auto* entries = all.listPtr()) {
        for (const auto& entry : *entries) {
            if (StoreSupport::textOrEmpty(entry["Key"]) == app->loggedinCompany) found = entry["Value"][0];
        }
    }
    return found;
}

bool isValidUtf8(const Value::Bytes& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t c = bytes[i];
        std::size_t more;
        std::uint32_t cp;
        if (c < 0x80) { more = 0; cp = c; }
        else if (c >= 0xC2 && c <= 0xDF) { more = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { more = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { more = 3; cp = c & 0x07; }
        else return false;
        if (bytes.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (bytes[i + k] & 0x3F);
        }
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

std::string trimWhitespaceAndNewlines(std::string_view text) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace

bool Common::showStopButton() {
    if (booleanIfPresent(setting("ShowStopButton"), true)) return true;
    return isNonServiceEmployee();
}

bool Common::isNonServiceEmployee() {
    const auto& emp = AppDelegate::shared()->emp;
    if (!emp) return false;
    auto it = emp->dict().find("IsNonService");
    return it != emp->dict().end() && it->second.boolValue();
}

bool Common::isHideCompletedOrders() {
    const Value& value = setting("HideCompletedOrders");
    return value.isString() && value.stringValue() == "true";
}

bool Common::isHideTravelMap() { return setting("HideTravelMap").boolValue(); }
bool Common::isHideWorksiteMap() { return setting("HideWorkSiteMap").boolValue(); }
bool Common::isHideEquipmentMap() { return setting("HideEquipmentMap").boolValue(); }

bool Common::isAllowedToShowLaborDetails(const std::string& segmentId) {
    if (!setting("SendLaborData").boolValue()) return false;
    const std::int64_t id = Value(segmentId).intValue();
    return id == -1 || id > 0;
}

bool Common::isAllowSOCreation() { return loggedInCompanySettings()["AllowSOCreation"].boolValue(); }

bool Common::allowStartStopFromOtherServiceCenter(const std::string& serviceCenter) {
    if (loggedInCompanySettings()["AllowStartOtherServiceCenterOrder"].boolValue()) return true;
    return stringtrim(AppDelegate::shared()->loggedInServiceCentre) == stringtrim(serviceCenter);
}

bool Common::isAllowToUpdateSegmentText(const Value& order) {
    if (order.empty()) return false;
    const Value& orderStatus = order["ServiceOrderStatus"];
    const Value& status = order["Status"];
    const std::string so = orderStatus.isNull() ? std::string() : lower(orderStatus.stringValue());
    const std::string st = status.isNull() ? std::string() : lower(status.stringValue());
    // "realesed" is how the back office spells it in the order status.
    return (!orderStatus.isNull() && (so == "complete" || so == "realesed")) ||
           (!status.isNull() && (st == "completed" || st == "released"));
}

std::string Common::getValueForDictKey(const std::optional<std::string>& text) {
    if (!text) return "";
    if (std::all_of(text->begin(), text->end(), [](char c) { return c == ' ' || c == '\t'; })) return "";
    return *text;
}

bool Common::isValidHrs(const std::string& hours) {
    if (hours.empty()) return true;
    const std::int64_t value = Value(hours).intValue();
    return is12HrsTimeFormat() ? value <= 12 : value < 24;
}

bool Common::isValidMinutes(const std::string& minutes) {
    if (minutes.empty()) return true;
    return Value(minutes).intValue() <= 60;
}

std::string Common::boolStringFromBoolInteger(bool value) { return value ? "true" : "false"; }

float Common::travelDistanceValue(float metres) {
    const double d = metres;
    return static_cast<float>(AppDelegate::shared()->isTravelDistanceUnitInMiles ? d * 0.00062137 : d * 0.001);
}

std::string Common::travelDistanceSuffix() {
    return LocalizeManager::localizedStringForKey(AppDelegate::shared()->isTravelDistanceUnitInMiles ? "Miles" : "KM");
}

void Common::isAllowedCameraAccess(std::function<void(bool)> completion) {
    using Status = platform::device::CameraPermission::Status;
    auto camera = platform::device::CameraPermission::shared();
    const Status status = camera->authorizationStatus();
    if (status != Status::NotDetermined) {
        if (completion) completion(status == Status::Authorized);
        return;
    }
    camera->requestAccess([completion = std::move(completion)](bool granted) {
        platform::debugLog(std::string(granted ? "Granted" : "Not granted") + " access to vide");
        if (completion) completion(granted);
    });
}

bool Common::isAppAlreadyLaunchedOnce() {
    auto defaults = platform::UserDefaults::standard();
    if (defaults->boolean("isAppAlreadyLaunchedOnce")) return true;
    defaults->set("isAppAlreadyLaunchedOnce", Value(true));
    defaults->synchronize();
    return false;
}

std::string Common::pathForSignOffReportFile(const std::string& fileName, const std::string& so, const std::string& sos) {
    // Order and segment numbers and the file name come from the back office: they may name
    // nothing outside the documents folder.
    const std::string relative = "Data/" + so + "/" + sos + "/Sign Off Reports/" + fileName;
    auto path = platform::SafePath::join(platform::Paths::documents(), relative);
    return path ? path->string() : std::string();
}

std::optional<std::string> Common::encryptForKey(std::string_view key, std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto cipher = AesCrypt::AES128EncryptedDataWithKey({bytes, text.size()}, key);
    if (!cipher) return std::nullopt;
    return platform::crypto::Base64::encode(*cipher);
}

std::optional<std::string> Common::decryptForKey(std::string_view key, std::string_view base64) {
    auto cipher = platform::crypto::Base64::decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = AesCrypt::AES128DecryptedDataWithKey(*cipher, key);
    if (!plain || !isValidUtf8(*plain)) return std::nullopt;
    return trimWhitespaceAndNewlines(std::string(plain->begin(), plain->end()));
}

void Common::initGoogleMapAPI() {
    const auto& settings = AppDelegate::shared()->settings;
    if (!settings || settings->dict().empty()) return;
    const auto it = settings->dict().find("APIKeyiOS");
    GoogleMapAPIHelper::initGoogleMapAPIService(it == settings->dict().end() ? std::string()
                                                                            : StoreSupport::textOrEmpty(it->second));
}

}  // namespace corvanta
