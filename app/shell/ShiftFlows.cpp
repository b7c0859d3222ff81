#include "app/shell/ShiftFlows.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <exception>
#include <optional>
#include <utility>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/session/Employee.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/labor/LaborEntryRequests.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MenuForm.h"
#include "app/shell/ShiftFlowsDetail.h"
#include "app/shell/SideMenuViewController.h"
#include "platform/NotificationCenter.h"

namespace corvanta {

using platform::Value;

using namespace shift_flows_detail;

namespace {

constexpr const char* kClockedOutTime = "1970-01-01T00:00:00";


std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool showsKey(const std::string& shown, const char* key) { return lower(shown) == lower(L(key)); }

std::string credential(const char* key) { return StoreSupport::textOrEmpty(CoreDataHelper::getCredentials(key)); }

Value dateOrNull(const std::optional<platform::Date>& date) { return date ? Value(*date) : Value(); }

// The clock row of the journal; every key present, a missing value empty.
Value clockRow(const Value& start, const Value& end, const char* status, const char* reason, const char* sent) {
    auto& e = app()->emp->dict();
    return Value::dictionary({
        {"serviceOrder", Value("CLOCKIN")},
        {"segmentNo", Value("100")},
        {"task", Value("-3")},
        {"eststarttime", start},
        {"estendtime", start},
        {"starttime", start},
        {"registrationdate", start},
        {"endtime", end},
        {"company", Value(emp("ClockInCompany"))},
        {"serviceCenter", Value(emp("ClockInServiceCenter"))},
        {"employeeNo", Value(emp("EmployeeNo"))},
        {"shift", Value(StoreSupport::textOrEmpty(
                      XMLOBJ_Common::getStringfromArrayOfDictionary(Value(e), "CurrentShift", "ShiftID")))},
        {"taskstatus", Value(status)},
        {"reason", Value(reason)},
        {"updatestatus", Value(sent)},
    });
}

// Company setting "MealIdleServiceCenter" of the signed-in company; the cached settings answer
// before the call returns.
std::optional<std::string> mealIdleServiceCenter() {
    std::optional<std::string> found;
    app()->loggedinCompany = credential("loggedInCompany");
    OfflineServiceCalls::create()->getCompaniesSettings("", [&found](const Value& settings) {
        const auto* items = settings.listPtr();
        if (!items) return;
        for (const auto& item : *items) {
            if (StoreSupport::textOrEmpty(item["Key"]) != app()->loggedinCompany) continue;
            const Value& values = item["Value"];
            if (values.isList() && !values.empty()) {
                const Value& value = (*values.listPtr())[0]["MealIdleServiceCenter"];
                if (!value.isNull()) found = StoreSupport::textOrEmpty(value);
            }
            break;
        }
    });
    return found;
}

}  // namespace

std::optional<std::string> ShiftFlows::mealIdleSetting() { return mealIdleServiceCenter(); }

std::shared_ptr<ShiftFlows> ShiftFlows::create(std::weak_ptr<MenuForm> menu) {
    return std::shared_ptr<ShiftFlows>(new ShiftFlows(std::move(menu)));
}

ShiftFlows::ShiftFlows(std::weak_ptr<MenuForm> menu) : menu_(std::move(menu)) {}
ShiftFlows::~ShiftFlows() = default;

std::shared_ptr<ShiftFlows> ShiftFlows::install(const std::shared_ptr<SideMenuViewController>& menu) {
    if (!menu) return nullptr;
    auto flows = create(std::static_pointer_cast<MenuForm>(menu));
    // The menu keeps the flows; they keep the menu only weakly.
    menu->entryActionHandler = [flows, previous = std::move(menu->entryActionHandler)](
                                   SideMenuViewController& tapped, const std::string& action) {
        if (!flows->runMenuAction(action) && previous) previous(tapped, action);
    };
    return flows;
}

std::shared_ptr<platform::ui::ViewController> ShiftFlows::menuScreen() const {
    return std::dynamic_pointer_cast<platform::ui::ViewController>(menu_.lock());
}

bool ShiftFlows::runMenuAction(const std::string& action) {
    if (action == "clockinRequest") {
        clockinRequest();
    } else if (action == "clockoutcall") {
        clockoutcall();
    } else if (action == "startMeal") {
        startMeal();
    } else if (action == "endMeal") {
        endMeal();
    } else if (action == "startTravel") {
        startTravel();
    } else if (action == "endTravel") {
        endTravel();
    } else {
        return false;
    }
    return true;
}

void ShiftFlows::trace(const std::string& type, const std::string& method, const std::string& severity, int line,
                       const std::any& error, const std::string& content, const std::string& kind,
                       const std::string& message) const {
    auto menu = menu_.lock();
    TracerManager::TraceInfo(type, menu ? menu->menuClassName() : std::string("SideMenuViewController"), method,
                             severity, line, error, content, "EX", kind, message, Value(""));
}

bool ShiftFlows::isOffline() const {
    auto menu = menu_.lock();
    return menu && menu->isofflinerequest();
}

void ShiftFlows::setOffline(bool offline) {
    if (auto menu = menu_.lock()) menu->setIsofflinerequest(offline);
}

void ShiftFlows::setShiftEntry(int item, const char* startKey, const char* stopKey, const char* toKey,
                               const char* image, bool insertWhenMissing) {
    auto menu = menu_.lock();
    if (!menu) return;
    const auto row = menu->indexForMenuItem(item);
    if (!row) return;
    const std::string shown = menu->menuItemText(*row);
    // The row may hold another entry when the menu lacks this one: never relabel that.
    if (*row < menu->menuItemCount() && (showsKey(shown, startKey) || showsKey(shown, stopKey))) {
        menu->relabelMenuItem(*row, L(toKey), image);
    } else if (insertWhenMissing) {
        menu->insertMenuItem(*row, L(toKey), image);
    }
}

void ShiftFlows::removeShiftEntry(int item, const char* startKey, const char* stopKey) {
    auto menu = menu_.lock();
    if (!menu) return;
    const auto row = menu->indexForMenuItem(item);
    if (!row || *row >= menu->menuItemCount()) return;
    const std::string shown = menu->menuItemText(*row);
    if (showsKey(shown, startKey) || showsKey(shown, stopKey)) menu->removeMenuItem(*row);
}

void ShiftFlows::reloadMenu() {
    if (auto menu = menu_.lock()) menu->reloadMenu();
}

void ShiftFlows::copyRunningFlags() {
    isTaskStarted_ = app()->isStartedTask;
    isSegmentStarted_ = app()->isSegmentStarted;
}

void ShiftFlows::postEndOfWork() {
    platform::NotificationCenter::defaultCenter().post(app()->tasklistopen ? "endTasksuccess" : "endSegment");
}

// ===== Clock-in =====

void ShiftFlows::clockinRequest() {
    if (app()->emp->isClockedIn()) {
        Common::showAlert(L("Information"), L("AlreadyClockedIn"), L("AlertButtonTitle1"), "", 1001);
        return;
    }
    if (auto menu = menu_.lock()) menu->addloader();
    const std::string startTime = Common::getCurrentUTCDateTimeString();
    WorkflowSupport::updateEndTimeForTask(startTime);
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, startTime](bool online) {
        auto menu = self->menu_.lock();
        if (!online) {
            if (menu) menu->removeloader();
            self->setOffline(true);
            auto& e = app()->emp->dict();
            e["ClockInCompany"] = Value(credential("company"));
            e["ClockInServiceCenter"] = Value(credential("serviceCenterKey"));
            e["ClockInTime"] = Value(WorkflowSupport::timeForTaskActivityStartWithEmployeeLocalZone(startTime));
            e["IsClockedIn"] = Value("true");
            CoreDataHelper::saveusersettings(Value(e), "empobj");
            const auto date = Common::getUTCdatefromstring(e["ClockInTime"]);
            self->trace("API", "clockinRequest", "LOW", __LINE__, std::string(),
                        "Company: " + emp("ClockInCompany") + " | Service Center: " + emp("ClockInServiceCenter") +
                            " | Clock-in (NSdate UTC): " + (date ? Common::datetostring(*date) : std::string()),
                        "INFO", "OFFLINE :ClockIn API ");
            if (date) self->clockinsuccesswithdate(*date);
            return;
        }
        self->setOffline(false);
        auto request = ClockIn::create();
        request->company = emp("Company");
        request->appServiceCenter = emp("ServiceCenter");
        request->empobj = Obj_xml::createXMLObject(Value(app()->emp->dict())).value_or("");
        request->startTime = startTime;
        self->trace("API", "clockinRequest", "LOW", __LINE__, std::string(),
                    "Company : " + request->company + " | App Service Center : " + request->appServiceCenter +
                        " | Start Time : " + request->startTime,
                    "INFO", "BEGIN :ClockIn API ");
        request->queryTheServer([self](const std::shared_ptr<ClockIn>& reply) {
            if (auto m = self->menu_.lock()) m->removeloader();
            if (reply->errorText()) {
                self->trace("API", "clockinRequest", "HIGH", __LINE__, *reply->errorText(), "", "ERROR",
                            "END :ClockIn API ");
                self->showerroralertmessage(*reply->errorText());
                return;
            }
            self->trace("API", "clockinRequest", "LOW", __LINE__, std::string(), "", "INFO", "SUCCESS :ClockIn API ");
            if (auto date = Common::getUTCdatefromstring(Value(emp("ClockInTime")))) {
                self->clockinsuccesswithdate(*date);
            }
            Common::create()->startlocationupdates();
        });
    });
}

void ShiftFlows::clockinsuccesswithdate(platform::Date clockInDate) {
    try {
        const Value at(clockInDate);
        CoreDataHelper::saveTimelogwithdict(clockRow(at, at, "WIP", "", isOffline() ? "0" : "1"), "ClockIn");
        auto menu = menu_.lock();
        setShiftEntry(MenuForm::kClockItem, kClockIn, kClockOut, kClockOut, kIconStop,
                      menu && menu->isButtonForm());
        reloadMenu();
        postWorkStateChange();
    } catch (...) {
        trace("Exception", "clockinsuccesswithdate", "HIGH", __LINE__, std::current_exception(),
              "Saving after clock-in success done for date", "ERROR", "");
    }
}

// ===== Clock-out =====

void ShiftFlows::clockoutcall() {
    if (!app()->emp->isClockedIn()) {
        Common::showAlert(L("Information"), L("AlreadyClockedOut"), L("AlertButtonTitle1"), "", 1001);
        return;
    }
    getStartedSegmentTask("ClockOut");
}

void ShiftFlows::getStartedSegmentTask(const std::string& method) {
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, method](bool online) {
        self->setOffline(!online);
        if (online) {
            ServiceCalls::create()->getStartedSegmentTask(self, method);
        } else {
            OfflineServiceCalls::create()->getStartedSegmentTask(self, method);
        }
    });
}

void ShiftFlows::segmentclockoutcall(const std::shared_ptr<GetStartedSegmentTask>& result) {
    if (!result || (!result->isSegmentRunning && !result->isTaskRunning)) {
        WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
        clockoutRequest();
        return;
    }
    copyRunningFlags();
    const char* messageKey = app()->isMealStarted ? "ClockOutStopMealTaskMessage" : "ClockOutMessage";
    if (app()->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(Value::dictionary(
            {{"AlertMessages", Value::dictionary({{"Title", Value(L("ActiveTaskHeader"))},
                                                  {"Message", Value(L(messageKey))},
                                                  {"Buttons", Value("2")},
                                                  {"ServiceCall", Value("ClockOut")}})}}));
        return;
    }
    Common::showAlert(L("ActiveTaskHeader"), L(messageKey), std::weak_ptr<AlertDelegate>(shared_from_this()),
                      L("AlertButtonTitle2"), L("AlertButtonTitle3"), 1003);
}

void ShiftFlows::checkTaskSegment(const std::string& method) {
    WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
    auto self = shared_from_this();
    if (isOffline()) {
        OfflineServiceCalls::create()->checkTaskSegment(self, method);
        return;
    }
    // A lost network ends the work offline, but the flow's choice stays as it was.
    Common::isNetworkAvailable([self, method](bool online) {
        if (online) {
            ServiceCalls::create()->checkTaskSegment(self, method);
        } else {
            OfflineServiceCalls::create()->checkTaskSegment(self, method);
        }
    });
}

void ShiftFlows::endTaskClockOutSuccess() {
    auto menu = menu_.lock();
    if (menu && !app()->isTravelAtSegmentLevel() && menu->isTravelStarted() != app()->isTravelStarted) {
        menu->updateTravelMenu();
    }
    postEndOfWork();
    copyRunningFlags();
    isendTaskSuccess_ = true;
    clockoutRequest();
}

void ShiftFlows::checkclockincompany(const std::string& method) {
    if (app()->isMealStarted) {
        app()->isMealStarted = false;
        // The meal ended with the work: its entry offers a new break again.
        setShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd, kMealStart, kIconStart, true);
        reloadMenu();
    }
    postEndOfWork();
    isendTaskSuccess_ = true;
    copyRunningFlags();
    if (method == "StartTravel") {
        starttravelrequest();
        return;
    }
    if (emp("Company") == emp("ClockInCompany")) return;
    auto self = shared_from_this();
    if (isOffline()) {
        OfflineServiceCalls::create()->clockOutClockIn(self, method);
    } else {
        ServiceCalls::create()->clockOutClockIn(self, method);
    }
}

void ShiftFlows::clockoutRequest() {
    trace("UI", "clockoutRequest", "LOW", __LINE__, std::string(), "", "INFO", "BEGIN: Called clock-out request");
    auto menu = menu_.lock();
    const bool buttonForm = menu && menu->isButtonForm();
    const bool showStop = Common::showStopButton();
    if (app()->isMealStarted) {
        if (showStop) {
            setShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd, kMealEnd, kIconStop, false);
        } else if (buttonForm) {
            removeShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd);
            reloadMenu();
        }
    } else {
        setShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd, kMealStart, kIconStart, buttonForm);
        if (buttonForm) reloadMenu();
    }
    clockintime_ = emp("ClockInTime");
    const std::optional<std::string> mealIdle = mealIdleServiceCenter();

    if (isOffline()) {
        clockoutrequestsuccess("false");
        return;
    }
    if (menu) menu->addloader();
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, mealIdle, buttonForm](bool online) {
        if (!online) {
            self->setOffline(true);
            if (auto m = self->menu_.lock()) m->removeloader();
            self->clockoutrequestsuccess("false");
            return;
        }
        const std::string endTime = WorkflowSupport::timeForTaskActivityStart();
        self->setOffline(false);
        auto request = ClockOut::create();
        request->empobj = Obj_xml::createXMLObject(Value(app()->emp->dict())).value_or("");
        request->company = emp("ClockInCompany");
        request->appServiceCenter = emp("ClockInServiceCenter");
        request->computerName = "ios";
        request->MealIdleServiceCenter = mealIdle;
        request->createdBy = emp("EmployeeName");
        request->endTime = endTime;
        self->trace("API", "clockoutRequest", "LOW", __LINE__, std::string(),
                    "End time : " + request->endTime + " | Created By : " + request->createdBy +
                        " | Computer : " + request->computerName,
                    "INFO", "BEGIN : ClockOut API");
        request->queryTheServer([self, endTime, buttonForm](const std::shared_ptr<ClockOut>& reply) {
            if (auto m = self->menu_.lock()) m->removeloader();
            if (reply->errorText()) {
                self->trace("API", "clockoutRequest", "MEDIUM", __LINE__, *reply->errorText(), "", "ERROR",
                            "END : ClockOut API");
                self->showerroralertmessage(*reply->errorText());
                return;
            }
            self->trace("API", "clockoutRequest", "LOW", __LINE__, std::string(), "", "INFO",
                        "SUCCESS : ClockOut API");
            if (!buttonForm) WorkflowSupport::updateEndTimeForTask(endTime);
            Common::create()->stoplocationupdates();
            self->clockoutrequestsuccess("true");
        });
    });
}

void ShiftFlows::clockoutrequestsuccess(const std::string& sent) {
    try {
        const Value start = dateOrNull(Common::getUTCdatefromstring(Value(clockintime_)));
        const Value end = dateOrNull(Common::getUTCdatefromstring(Value(
            WorkflowSupport::timeForTaskActivityStartWithEmployeeLocalZone(WorkflowSupport::timeForTaskActivityStart()))));
        if (sent == "true") {
            // The back office holds the shift now.
            CoreDataHelper::removeTimelogforclockinwithdict(clockRow(start, end, "WIP", "remove", "1"));
        } else {
            CoreDataHelper::saveTimelogwithdict(clockRow(start, end, "APPROVED", "", "0"), "ClockOut");
        }

        auto& e = app()->emp->dict();
        e["ClockInCompany"] = Value("");
        e["ClockInServiceCenter"] = Value("");
        e["ClockInTime"] = Value(kClockedOutTime);
        e["IsClockedIn"] = Value("false");
        CoreDataHelper::saveusersettings(Value(e), "empobj");

        if (Common::showStopButton()) {
            setShiftEntry(MenuForm::kClockItem, kClockIn, kClockOut, kClockIn, kIconStart, false);
        } else {
            removeShiftEntry(MenuForm::kClockItem, kClockIn, kClockOut);
        }
        reloadMenu();

        if (app()->orderlistopen) {
            if (auto menu = menu_.lock()) menu->callAssignedOrders();
        } else {
            postWorkStateChange();
        }
    } catch (...) {
        trace("Exception", "clockoutrequestsuccess", "MEDIUM", __LINE__, std::current_exception(),
              "Clock out request in offline mode", "ERROR", "");
    }
}

void ShiftFlows::showerroralertmessage(const std::string& text) {
    if (app()->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(Value::dictionary(
            {{"AlertMessages", Value::dictionary({{"Title", Value(L("ATError"))},
                                                  {"Message", Value(text)},
                                                  {"Buttons", Value("1")},
                                                  {"ServiceCall", Value("menuitems")}})}}));
        return;
    }
    Common::showAlert(L("ATError"), text, L("AlertButtonTitle1"), "", 1001);
}

}  // namespace corvanta
