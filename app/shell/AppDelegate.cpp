#include "app/shell/AppDelegate.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/orders/FilterviewBO.h"
#include "platform/DebugLog.h"
#include "platform/Shared.h"
#include "platform/ui/Application.h"

namespace corvanta {

AppDelegate::~AppDelegate() = default;

std::shared_ptr<FilterviewBO> AppDelegate::fbo() const { return FilterviewBO::current(); }

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return platform::shared<AppDelegate>();
}

void AppDelegate::showSplash(bool show) {
    if (!show) return;
    isloggedin = false;
    // The token first: a request built from a copy of the record must not carry it either.
    emp->dict()["AccessToken"] = platform::Value("");
    emp = Employee::create();
    // A signed-out session leaves no token in the store or the keychain.
    CoreDataHelper::clearStoredAccessTokens();
    if (signOutHook_) signOutHook_();
}

UnitFlag::operator bool() const {
    if (unit_.empty()) return true;
    std::string lower = unit_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == code_;
}

TravelSetupFlag::operator bool() const {
    if (!stored_) {
        Common::showAlert(LocalizeManager::localizedStringForKey("Information"),
                          LocalizeManager::localizedStringForKey("TravelSetupNotConfiguredMsg"),
                          LocalizeManager::localizedStringForKey("AlertButtonTitle1"), "", 1001);
    }
    return stored_;
}

void AppDelegate::setBellcounter(const std::string& count) {
    bellcounter = platform::Value(count).intValue() < 0 ? std::string("0") : count;
    const std::string documents = std::to_string(documentNotificationCount);
    const std::string unactioned = std::to_string(UnactionedAssignedOrderCount);
    platform::debugLog("\n Document Count: " + documents);
    platform::debugLog("\n Unactioned Count: " + unactioned);
    platform::debugLog("\n Total count: " + bellcounter);
    TracerManager::TraceInfo("API", "AppDelegate", "setBellcounter:", "LOW", 1041, std::any{},
                             "Document Count: " + documents + " | Unactioned Count: " + unactioned +
                                 " | Total count: " + bellcounter + " | Recieved Bell Count : " + bellcounter,
                             "EX", "INFO", "Upadte : setBellcounter ", platform::Value(""));
}

std::shared_ptr<platform::store::Context> AppDelegate::managedObjectContext() const {
    return CoreDataStack::shared()->managedObjectContext();
}

std::shared_ptr<const platform::store::Model> AppDelegate::managedObjectModel() const {
    return CoreDataStack::shared()->managedObjectModel();
}

std::shared_ptr<platform::store::Store> AppDelegate::persistentStoreCoordinator() const {
    return CoreDataStack::shared()->persistentStoreCoordinator();
}

std::filesystem::path AppDelegate::dbURL() const { return CoreDataStack::shared()->dbURL(); }

std::filesystem::path AppDelegate::applicationDocumentsDirectory() const {
    return CoreDataStack::shared()->applicationDocumentsDirectory();
}

void AppDelegate::saveContext() {
    auto saved = CoreDataStack::shared()->saveContext();
    if (!saved) platform::debugLog("main Save Error: " + saved.error().localizedDescription());
}

void AppDelegate::saveContextSynchronously() {
    auto saved = CoreDataStack::shared()->saveContextSynchronously();
    if (!saved) platform::debugLog("Synchronously: writer Save Error: " + saved.error().localizedDescription());
}

void AppDelegate::showAlertForCancelledstatus() {
    if (cancelledStatusHook_) {
        cancelledStatusHook_();
        return;
    }
    Common::showAlert(LocalizeManager::localizedStringForKey("Information"),
                      LocalizeManager::localizedStringForKey("Cancelledstatus"),
                      LocalizeManager::localizedStringForKey("AlertButtonTitle1"), "", 0);
}

}  // namespace corvanta
