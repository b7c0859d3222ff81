#include <any>
#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/base/NewCommon.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/TracerManager.h"
#include "app/labor/LaborDetailsVC.h"
#include "app/orders/CalendarSync.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LoginSettingsRequests.h"
#include "platform/DebugLog.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "QuilletFramework/FormManager.h"

namespace corvanta {

namespace {

namespace ui = platform::ui;
using platform::Value;

std::string textOf(const Value& v) { return v.isString() ? v.stringValue() : std::string(); }

// The running task's first value of the key in the held segment's "Task" list.
Value runningTask(const char* key) {
    return XMLOBJ_Common::getStringfromArrayOfDictionary(Value(AppDelegate::shared()->segment->dict()), "Task", key);
}

// An order entry's number as the order card shows it, blanks collapsed.
std::string cardValue(const char* key, int index, const Value& entry) {
    return Common::removewhitespace(NewCommon::getValueFromDictionaryforKey(key, index, false, false, entry));
}

// Calls `change` on each entry of the order and segment; the list becomes the app's order list.
template <class Change>
void updateMatchingOrders(const std::string& serviceNo, const std::string& serviceSegment,
                          platform::Value::List& orders, Change&& change) {
    for (std::size_t i = 0; i < orders.size(); ++i) {
        auto& entry = orders[i];
        if (!entry.isDictionary()) continue;
        const int index = static_cast<int>(i);
        if (cardValue("ServiceOrderNo", index, entry) == serviceNo &&
            cardValue("ServiceOrderSegmentNo", index, entry) == serviceSegment) {
            change(entry);
        }
    }
    auto app = AppDelegate::shared();
    if (&orders != &app->ordersArray) app->ordersArray = orders;
}

}  // namespace

// ===== Task times =====

std::string Common::timeForTaskActivityStart() { return WorkflowSupport::timeForTaskActivityStart(); }

std::string Common::timeForTaskActivityStartWithEmployeeLocalZone(const std::string& utcText) {
    return WorkflowSupport::timeForTaskActivityStartWithEmployeeLocalZone(utcText);
}

void Common::updateEndTimeForTask(const std::string& utcText) { WorkflowSupport::updateEndTimeForTask(utcText); }

// ===== Last performed activity =====

void Common::callLastPerformedActivity(const std::string& startTime) {
    if (textOf(runningTask("SegmentID")) == "-2") return;
    const auto display = [](const std::string& serverText) {
        return stringtodatetimestring1(serverText).value_or(serverText);
    };
    Value record = Value::dictionary({
        {"SegmentNo", Value(textOf(runningTask("SONumber")) + " - " + textOf(runningTask("SOSNumber")))},
        {"TaskCode", runningTask("TaskCode")},
        {"Duration", runningTask("TimeSpent")},
        {"StartTime", Value(display(startTime))},
        {"EndTime", Value(display(textOf(runningTask("TaskEnd"))))},
    });
    addPopup(record, [] { removePopup(); });
}

// ===== Clock-in journal rows =====

void Common::clockoutclockindatastorewithdict(const Value& employee, const std::string& flag,
                                              const std::string& method) {
    WorkflowSupport::clockoutclockindatastorewithdict(employee, flag, method);
}

// ===== Cached order list =====

void Common::updateordersArraywithserviceNo(const std::string& serviceNo, const std::string& serviceSegment,
                                            const std::string& action, platform::Value::List& orders) {
    auto app = AppDelegate::shared();
    app->updatebellcounter = 0;
    updateMatchingOrders(serviceNo, serviceSegment, orders, [&](Value& entry) {
        ++app->updatebellcounter;
        entry.set("Action", Value(action));
        entry.set("ServiceOrderStatus", Value(action == "Completed" ? "Complete" : "Realesed"));
    });
}

void Common::updateordersArraywithserviceNo(const std::string& serviceNo, const std::string& serviceSegment,
                                            const Value& count, const std::string& key,
                                            platform::Value::List& orders) {
    updateMatchingOrders(serviceNo, serviceSegment, orders, [&](Value& entry) { entry.set(key, count); });
}

// ===== Labor-details form =====

void Common::showLaborDetails(const std::shared_ptr<ui::ViewController>& presenter, const std::string& startTime,
                              const std::string& endTime, bool readonly, const Value& laborInfo,
                              LaborCompletion completion) {
    if (!presenter) return;
    auto form = std::dynamic_pointer_cast<LaborDetailsVC>(
        ui::Storyboard::named(LaborDetailsVC::kStoryboard).instantiate(LaborDetailsVC::kSceneIdentifier));
    if (!form) {
        platform::debugLog("showLaborDetails: the scene is not the labor-details form");
        return;
    }
    if (ui::Screen::isPad()) form->preferredContentSize = ui::Size{600, 790};
    form->showReadOnly = readonly;
    form->startTime = startTime;
    form->endTime = endTime;
    form->completion = std::move(completion);
    form->laborInfo = laborInfo;
    auto navigation = ui::NavigationController::create(form);
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    // The bar looks like this screen's.
    if (auto own = navigationController()) navigation->setBarTintColor(own->barTintColor());
    presenter->present(navigation, true);
}

// ===== Wiping local data =====

void Common::clearData(std::function<void(bool)> completion) {
    CalendarSync::shared()->removeCalendarWithCompletionHandler([] {});

    auto wiped = CoreDataHelper::deleteCDEntityObjects();
    CoreDataHelper::saveCredentials(Value("15"), "locationInterval");
    CoreDataHelper::saveCredentials(Value("false"), "appmode");
    CoreDataHelper::saveCredentials(Value(true), "calendarSyncMode");
    CoreDataHelper::saveCredentials(Value(false), "anyNewAssignOrder");
    CoreDataHelper::savesettingforLogin("no");

    stoplocationupdates();
    stopTechnicianTravelLocationupdates();

    resetAppLanguage();
    resetDateTimeZone();

    auto defaults = platform::UserDefaults::standard();
    for (const auto& [key, value] : defaults->dictionaryRepresentation()) defaults->remove(key);
    defaults->synchronize();

    // Sign-out must not leave a session token behind, even when the store could not be wiped.
    auto tokens = CoreDataHelper::clearStoredAccessTokens();

    if (auto forms = quillet::FormManager::shared()) {
        forms->deleteAllQuilletDataWithCompletion(
            [](bool deleted) { platform::debugLog(std::string("Quillet data deleted: ") + (deleted ? "YES" : "NO")); });
    }

    const bool ok = wiped.ok() && tokens.ok();
    if (!ok) {
        TracerManager::TraceInfo("DB", "Common", "clearData:", "HIGH", __LINE__, std::any(),
                                 wiped.ok() ? tokens.error().localizedDescription()
                                            : wiped.error().localizedDescription(),
                                 "EX", "ERROR", "Failed : local data could not be wiped", Value(""));
    }
    if (completion) completion(ok);
}

// ===== Server settings refreshes =====

void Common::getCompanySettingsWebService() {
    isNetworkAvailable([](bool online) {
        if (!online) return;
        ServiceCalls::create()->getCompaniesSettings([](const Value& result, const std::optional<std::string>& error) {
            platform::debugLog("getCompaniesSettings: " + (error ? *error : result.describe()));
        });
    });
}

void Common::FetchEnv() {
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    isNetworkAvailable([self](bool online) {
        auto app = AppDelegate::shared();
        if (!online) {
            app->isADUser = CoreDataHelper::getsettingforIsADUser().value_or("");
            app->appEnvironment = CoreDataHelper::getsettingForAppEvironment().value_or("");
            return;
        }
        auto request = GetSettings::create();
        request->companyName = "";
        request->serviceCenter = "";
        request->computerName = "ios";
        std::weak_ptr<GetSettings> weakRequest = request;
        self->addLoader(true, true, [self, weakRequest] {
            if (auto r = weakRequest.lock()) r->cancelRequest();
            self->removeLoader();
        });
        TracerManager::TraceInfo("API", "Common", "FetchEnv", "LOW", __LINE__, std::any(),
                                 "Company :  | Service Center : ", "EX", "INFO", "BEGIN : GetSettings API", Value(""));
        request->queryTheServer([self](const std::shared_ptr<GetSettings>& answered) {
            self->removeLoader();
            if (answered->errorText() || answered->appEnvironment.empty()) return;
            AppDelegate::shared()->appEnvironment = answered->appEnvironment;
            CoreDataHelper::savesettingforAppEnvironment(answered->appEnvironment);
        });
    });
}

}  // namespace corvanta
