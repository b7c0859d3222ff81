#include "app/core/base/Common.h"

#include <cmath>
#include <mutex>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Testing.h"
#include "platform/net/Reachability.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

struct ScreenState {
    std::mutex mutex;
    bool overlayShown = false;
    std::shared_ptr<Common::Presenter> presenter;
};

ScreenState& screen() {
    static ScreenState* state = [] {
        auto* made = new ScreenState;
        platform::testing::addResetHook("corvanta.Common", [made] {
            std::lock_guard lock(made->mutex);
            made->overlayShown = false;
            made->presenter.reset();
        });
        return made;
    }();
    return *state;
}

// Answers the presenter when the overlay changes.
std::shared_ptr<Common::Presenter> setOverlay(bool shown) {
    std::lock_guard lock(screen().mutex);
    bool changed = screen().overlayShown != shown;
    screen().overlayShown = shown;
    return changed ? screen().presenter : nullptr;
}

std::shared_ptr<Common::Presenter> presenter() {
    std::lock_guard lock(screen().mutex);
    return screen().presenter;
}

}  // namespace

std::shared_ptr<Common> Common::create() { return std::shared_ptr<Common>(new Common); }

void Common::addLoader(bool, bool, std::function<void()>) {
    platform::debugLog("Add Loader");
    platform::DispatchQueue::main()->async([] {
        if (auto shown = setOverlay(true)) shown->addLoader();
    });
}

void Common::removeLoader() {
    platform::DispatchQueue::main()->async([] {
        setOverlay(false);
        // Told every time: a request takes the overlay down whoever put it up.
        if (auto p = presenter()) p->removeLoader();
    });
}

bool Common::isLoaderShown() {
    std::lock_guard lock(screen().mutex);
    return screen().overlayShown;
}

void Common::showAlert(const std::string& title, const std::string& message, const std::string& buttonTitle1,
                       const std::string& buttonTitle2, int tag) {
    if (auto p = presenter()) {
        p->showAlert(title, message, buttonTitle1, buttonTitle2, tag);
    } else {
        platform::debugLog("Alert: " + title + " - " + message);
    }
}

void Common::setPresenter(std::shared_ptr<Presenter> p) {
    std::lock_guard lock(screen().mutex);
    screen().presenter = std::move(p);
}

void Common::isNetworkAvailable(std::function<void(bool)> completion) {
    platform::DispatchQueue::main()->async([completion = std::move(completion)] {
        const bool reachable = platform::net::Reachability::forInternet()->isReachable();
        const bool offlineChosen = CoreDataHelper::getCredentials("appmode").stringValue() == "true";
        if (completion) completion(reachable && !offlineChosen);
    });
}

void Common::Nointernet() {
    removeLoader();
    const auto L = [](std::string_view key) { return LocalizeManager::localizedStringForKey(key); };
    showAlert(L("ATNoInternet"), L("AMNoInternet"), L("AlertButtonTitle1"), "", 1001);
}

platform::Value Common::getaccessrightsformenu(std::string_view menuCode) {
    platform::Value rights;
    if (const auto& emp = AppDelegate::shared()->emp) {
        auto it = emp->dict().find("AccessRights");
        if (it != emp->dict().end() && it->second.isList() && !it->second.empty()) rights = it->second;
    }
    if (rights.isNull()) rights = CoreDataHelper::getusersettingsfor("accessrights");
    if (const auto* list = rights.listPtr()) {
        for (const auto& entry : *list) {
            const platform::Value& found = entry[menuCode];
            if (found.isDictionary()) return found;
        }
    }
    return {};
}

std::string Common::stringtrim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

platform::Date Common::getCurrentDateTime() {
    double offset = 0;
    if (const auto& emp = AppDelegate::shared()->emp) {
        auto it = emp->dict().find("TimeZoneOffset");
        if (it != emp->dict().end()) offset = it->second.doubleValue();
    }
    double seconds = platform::Date::now().addingTimeInterval(offset).timeIntervalSinceReferenceDate();
    return platform::Date(std::floor(seconds / 60.0) * 60.0);
}

bool Common::showAllServiceCenters() {
    const auto& emp = AppDelegate::shared()->emp;
    if (!emp) return false;
    auto company = emp->dict().find("Company");
    if (company == emp->dict().end()) return false;
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return false;
    auto rows = context->fetch<CompanySettings>(
        CompanySettings::fetchRequest().where(CompanySettings::company == company->second));
    if (!rows || rows->empty()) return false;
    return rows->front()->get(CompanySettings::settingObj)["ShowAllServiceCenter"].boolValue();
}

}  // namespace corvanta
