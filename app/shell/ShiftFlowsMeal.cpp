// Meal breaks from the side menu: the start (lunch order, lunch task, task start online; a
// journal row offline) and the end, which offers to resume the work that ran before it.

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/session/Employee.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/labor/LaborEntryRequests.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MenuForm.h"
#include "app/shell/ShiftFlows.h"
#include "app/shell/ShiftFlowsDetail.h"
#include "app/shell/SideMenuViewController.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

namespace corvanta {

using platform::Value;

using namespace shift_flows_detail;

namespace {

// Offline, a record this large is a whole cached task record, numbered as an order line.
constexpr std::size_t kFullRecordKeys = 50;

std::string text(const Value& v) { return StoreSupport::textOrEmpty(v); }

std::string lunchContent(const std::string& company, const std::string& serviceCenter, const std::string& zone,
                         const std::string& employee) {
    return "Company : " + company + " | Service Center : " + serviceCenter + " | Time ZONE : " + zone +
           " | Employee NO : " + employee;
}

// A planned time read as UTC and written back in the server format; unreadable text passes.
std::string serverTime(const Value& v) {
    const auto date = Common::convertUTCDateStrToDate(v);
    return date ? Common::datetostring(*date) : text(v);
}

}  // namespace

// ===== Start of a break =====

void ShiftFlows::startMeal() {
    auto self = shared_from_this();
    whenClockedIn("MealMessage", [self] { self->getStartedSegmentTask("StartMeal"); });
}

void ShiftFlows::segmentstartmealcall(const std::shared_ptr<GetStartedSegmentTask>& result) {
    if (!result || (!result->isSegmentRunning && !result->isTaskRunning)) {
        WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
        startMealBreak();
        return;
    }
    copyRunningFlags();
    if (app()->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(Value::dictionary(
            {{"AlertMessages", Value::dictionary({{"Title", Value(L("MealTaskHeader"))},
                                                  {"Message", Value(L("MealTaskMessage"))},
                                                  {"Buttons", Value("2")},
                                                  {"ServiceCall", Value("StartMeal")}})}}));
        return;
    }
    Common::showAlert(L("MealTaskHeader"), L("MealTaskMessage"), std::weak_ptr<AlertDelegate>(shared_from_this()),
                      L("AlertButtonTitle2"), L("AlertButtonTitle3"), 1004);
}

void ShiftFlows::endTasksuccessForStartMeal() {
    auto menu = menu_.lock();
    if (menu && !app()->isTravelAtSegmentLevel() && menu->isTravelStarted() != app()->isTravelStarted) {
        menu->updateTravelMenu();
    }
    postEndOfWork();
    isendTaskSuccess_ = true;
    startMealBreak();
}

void ShiftFlows::startMealBreak() {
    if (emp("Company") == emp("ClockInCompany")) {
        startMealBreakCall();
    } else {
        clockoutclockin("ClockOutClockIn");
    }
}

void ShiftFlows::clockoutclockin(const std::string& method) {
    auto self = shared_from_this();
    if (isOffline()) {
        OfflineServiceCalls::create()->clockOutClockIn(self, method);
        return;
    }
    Common::isNetworkAvailable([self, method](bool online) {
        self->setOffline(!online);
        if (online) {
            ServiceCalls::create()->clockOutClockIn(self, method);
        } else {
            OfflineServiceCalls::create()->clockOutClockIn(self, method);
        }
    });
}

void ShiftFlows::startMealBreakCall() {
    const std::optional<std::string> mealIdle = mealIdleSetting();
    std::string serviceCenter;
    if (mealIdle && *mealIdle == "1") {
        serviceCenter = emp("ClockInServiceCenter");
    } else {
        const Value pairs = XMLOBJ_Common::getstringofArrayfromArrayOfDictionary(
            Value(app()->emp->dict())["MappedCompaniesServiceCenters"], "CompanyServiceCenterPair", "Company");
        serviceCenter = text(pairs[0]["ExtendServiceCenter"]);
        if (serviceCenter.empty()) serviceCenter = emp("ExtendServiceCenter");
    }
    if (isOffline()) {
        startmealsuccess();
    } else {
        createLunchOrderFromSideMenu(serviceCenter);
    }
}

void ShiftFlows::createLunchOrderFromSideMenu(const std::string& serviceCenter) {
    if (auto menu = menu_.lock()) menu->addloader();
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, serviceCenter](bool online) {
        if (!online) {
            if (auto m = self->menu_.lock()) m->removeloader();
            self->setOffline(true);
            self->startmealsuccess();
            return;
        }
        self->setOffline(false);
        auto request = CreateLunchOrder::create();
        request->companyName = emp("Company");
        request->setServiceCenter(serviceCenter);
        request->TimeZone = emp("EmployeeTimeZone");
        request->empNo = emp("EmployeeNo");
        self->trace("API", "createLunchOrderFromSideMenu:", "LOW", __LINE__, std::string(),
                    lunchContent(request->companyName, request->ServiceCenter, request->TimeZone, request->empNo),
                    "INFO", "BEGIN : CreateLunchOrder API");
        request->queryTheServer([self, serviceCenter](const std::shared_ptr<CreateLunchOrder>& reply) {
            if (auto m = self->menu_.lock()) m->removeloader();
            if (reply->errorText()) {
                self->trace("API", "createLunchOrderFromSideMenu:", "MEDIUM", __LINE__, *reply->errorText(), "",
                            "ERROR", "END : CreateLunchOrder API");
                self->showerroralertmessage(*reply->errorText());
                return;
            }
            self->trace("API", "createLunchOrderFromSideMenu:", "LOW", __LINE__, std::string(), "", "INFO",
                        "SUCCESS : CreateLunchOrder API");
            self->lunchTask(serviceCenter, reply->ServiceOrder);
        });
    });
}

void ShiftFlows::lunchTask(const std::string& serviceCenter, const Value& lunchOrder) {
    if (auto menu = menu_.lock()) menu->addloader();
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, serviceCenter, lunchOrder](bool online) {
        if (!online) {
            if (auto m = self->menu_.lock()) m->removeloader();
            self->setOffline(true);
            self->startmealsuccess();
            return;
        }
        self->setOffline(false);
        auto request = CreateLunchTask::create();
        request->companyName = emp("Company");
        request->setServiceCenter(serviceCenter);
        request->objServiceOrder = Obj_xml::createXMLObject(lunchOrder).value_or("");
        request->TimeZone = emp("EmployeeTimeZone");
        request->empNo = emp("EmployeeNo");
        self->trace("API", "lunchTask:andServiceOrder:", "LOW", __LINE__, std::string(),
                    lunchContent(request->companyName, request->ServiceCenter, request->TimeZone, request->empNo),
                    "INFO", "BEGIN : CreateLunchTask API");
        request->queryTheServer([self, lunchOrder](const std::shared_ptr<CreateLunchTask>& reply) {
            if (auto m = self->menu_.lock()) m->removeloader();
            if (reply->errorText()) {
                self->trace("API", "lunchTask:andServiceOrder:", "MEDIUM", __LINE__, *reply->errorText(), "", "ERROR",
                            "END : CreateLunchTask API");
                self->showerroralertmessage(*reply->errorText());
                return;
            }
            self->trace("API", "lunchTask:andServiceOrder:", "LOW", __LINE__, std::string(), "", "INFO",
                        "SUCCESS : CreateLunchTask API");
            self->startTask(reply->lunchtask, lunchOrder, "StartMeal");
        });
    });
}

void ShiftFlows::startTask(const Value& task, const Value& order, const std::string& method) {
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, task, order, method](bool online) {
        self->setOffline(!online);
        if (!online) {
            if (method == "StartMeal") self->startmealsuccess();
            return;
        }
        ServiceCalls::create()->startTask(self, task, order, method);
    });
}

void ShiftFlows::startmealsuccess() {
    trace("API", "startmealsuccess", "LOW", __LINE__, std::string(), "", "INFO", "START : startmealsuccess Method");
    if (isOffline()) OfflineServiceCalls::create()->StartStopMealbreakwithMethod("StartMeal");
    app()->isMealStarted = true;

    auto menu = menu_.lock();
    if (menu && menu->indexForMenuItem(MenuForm::kMealItem)) {
        if (Common::showStopButton()) {
            setShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd, kMealEnd, kIconStop, false);
            setShiftEntry(MenuForm::kClockItem, kClockIn, kClockOut, kClockOut, kIconStop, false);
        } else {
            for (std::size_t row = menu->menuItemCount(); row-- > 0;) {
                if (SideMenuViewController::titleMatches(menu->menuItemText(row), kMealEnd)) menu->removeMenuItem(row);
            }
        }
        reloadMenu();
    }

    const bool workEnded = isendTaskSuccess_;
    isendTaskSuccess_ = false;
    if (workEnded && app()->orderlistopen) {
        std::weak_ptr<MenuForm> weakMenu = menu_;
        platform::DispatchQueue::main()->asyncAfter(0.1, [weakMenu] {
            if (auto m = weakMenu.lock()) m->callAssignedOrders();
        });
    } else if (!(workEnded && app()->orderdetailspageopen)) {
        postWorkStateChange();
    }
}

void ShiftFlows::updateMealUI() {
    auto menu = menu_.lock();
    if (!menu || !menu->indexForMenuItem(MenuForm::kMealItem)) return;
    if (!app()->isMealStarted) {
        setShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd, kMealStart, kIconStart, true);
    } else if (Common::showStopButton()) {
        setShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd, kMealEnd, kIconStop, false);
    } else {
        for (std::size_t row = menu->menuItemCount(); row-- > 0;) {
            const std::string shown = menu->menuItemText(row);
            platform::debugLog("strCompare " + shown);
            if (SideMenuViewController::titleMatches(shown, kMealEnd)) {
                platform::debugLog("removing index is = " + std::to_string(row));
                menu->removeMenuItem(row);
            }
        }
    }
    reloadMenu();
}

// ===== End of a break =====

void ShiftFlows::endMeal() {
    auto self = shared_from_this();
    Common::isNetworkAvailable([self](bool online) {
        self->setOffline(!online);
        if (online) {
            ServiceCalls::create()->getlastactivatedtask(self, "EndMeal");
        } else {
            OfflineServiceCalls::create()->getlastactivatedtask(self, "EndMeal");
        }
    });
}

void ShiftFlows::lastactivatedsuccess(const Value& lastTask) {
    std::optional<std::string> message;
    try {
        service_dict_ = Value::dictionary({});
        task_dict_ = lastTask.isDictionary() ? lastTask : Value::dictionary({});
        const Value& record = task_dict_;
        if (!record.empty() && Common::stringtrim(text(record["TaskStartedServiceCenter"])) ==
                                   Common::stringtrim(app()->loggedInServiceCentre)) {
            const bool fullRecord = isOffline() && record.size() > kFullRecordKeys;
            const std::string segmentId = text(record["SegmentID"]);
            std::string so = text(record[fullRecord ? "ServiceOrderNo" : "SONumber"]);
            std::string sos = text(record[fullRecord ? "ServiceOrderSegmentNo" : "SOSNumber"]);
            auto state = app();
            const Value travelInfo = Common::createdictionarywithdata(record["travelinfo"]);
            if (segmentId == "-5" && state->isTravelInMiles && state->isHrsMon && state->isMilesSO &&
                !travelInfo.empty()) {
                so = text(travelInfo["TravelSONumber"]);
                sos = text(travelInfo["TravelSOSNumber"]);
            }
            const char* key = segmentId == "-1" || fullRecord ? "StopMealSegmentMessage" : "StopMealTaskMessage";
            message = L(key) + " : " + so + " " + L("StopMealServiceOrderString") + " " + sos;
        }
    } catch (...) {
        trace("Exception", "lastactivatedsuccess:", "HIGH", __LINE__, std::current_exception(), "", "ERROR", "");
        return;
    }
    // Nothing ran before the break, or it ran in another service centre: no resumption.
    if (!message) {
        endMealCall("EndMeal");
        return;
    }
    if (app()->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(Value::dictionary(
            {{"AlertMessages", Value::dictionary({{"Title", Value(L("MealTaskHeader"))},
                                                  {"Message", Value(*message)},
                                                  {"Buttons", Value("2")},
                                                  {"ServiceCall", Value("EndMeal")}})}}));
        return;
    }
    Common::showAlert(L("StopMealHeader"), *message, std::weak_ptr<AlertDelegate>(shared_from_this()),
                      L("AlertButtonTitle2"), L("AlertButtonTitle3"), 1005);
}

void ShiftFlows::endMealStartTask() { endMealCall("EndMealStartTask"); }

void ShiftFlows::endMealCall(const std::string& method) {
    WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
    auto self = shared_from_this();
    const auto endOffline = [self, method] {
        OfflineServiceCalls::create()->StartStopMealbreakwithMethod("EndMeal");
        self->endMealBreakSuccess(method);
    };
    if (isOffline()) {
        endOffline();
        return;
    }
    Common::isNetworkAvailable([self, method, endOffline](bool online) {
        self->setOffline(!online);
        if (online) {
            ServiceCalls::create()->endTask(self, method);
        } else {
            endOffline();
        }
    });
}

void ShiftFlows::endMealBreakSuccess(const std::string& method) {
    app()->isMealStarted = false;
    auto menu = menu_.lock();
    setShiftEntry(MenuForm::kMealItem, kMealStart, kMealEnd, kMealStart, kIconStart, menu && menu->isButtonForm());
    reloadMenu();
    const bool resume = method == "EndMealStartTask";
    if (resume && text(task_dict_["SegmentID"]) == "-5") {
        getServiceOrder("EndMealStartTravelTask");
    } else if (resume && !task_dict_.empty()) {
        getServiceOrder("EndMealStartTask");
    } else {
        postWorkStateChange();
    }
}

void ShiftFlows::getServiceOrder(const std::string& method) {
    const Value& record = task_dict_;
    const std::string segmentId = text(record["SegmentID"]);
    auto state = app();
    if (segmentId == "-5" && !state->isTravelAtSegmentLevel()) {
        starttravelrequest();
        return;
    }
    std::string so, sos, start, end;
    if (segmentId == "-5" && state->isTravelInMiles && state->isHrsMon && state->isMilesSO) {
        const Value travelInfo = Common::createdictionarywithdata(record["travelinfo"]);
        if (!travelInfo.empty()) {
            so = text(travelInfo["TravelSONumber"]);
            sos = text(travelInfo["TravelSOSNumber"]);
            start = serverTime(travelInfo["TravelEstimatedStartTime"]);
            end = serverTime(travelInfo["TravelEstimatedEndTime"]);
        }
    } else {
        const bool fullRecord = isOffline() && record.size() > kFullRecordKeys;
        so = text(record[fullRecord ? "ServiceOrderNo" : "SONumber"]);
        sos = text(record[fullRecord ? "ServiceOrderSegmentNo" : "SOSNumber"]);
        start = text(record["EstimatedStartTime"]);
        end = text(record["EstimatedEndTime"]);
    }
    const std::string company = emp("Company");
    const std::string serviceCenter = text(record["TaskStartedServiceCenter"]);
    auto self = shared_from_this();
    Common::isNetworkAvailable([=](bool online) {
        self->setOffline(!online);
        if (online) {
            ServiceCalls::create()->getServiceOrder(self, so, sos, start, end, company, serviceCenter, method);
        } else {
            OfflineServiceCalls::create()->getServiceOrder(self, so, sos, start, end, company, serviceCenter, method);
        }
    });
}

void ShiftFlows::getServiceOrderSuccessForTravel(const Value& order) {
    service_dict_ = order;
    if (!isOffline() && task_dict_.contains("TimeLogID")) task_dict_.set("TimeLogID", Value("0"));
    starttravelrequest();
}

void ShiftFlows::getServiceOrderSuccess(const Value& order) {
    service_dict_ = order;
    if (emp("Company") == emp("ClockInCompany")) {
        endMealStartTaskCall();
    } else {
        clockoutclockin("EndMealStartTask");
    }
}

void ShiftFlows::endMealStartTaskCall() {
    auto self = shared_from_this();
    if (isOffline()) {
        if (text(task_dict_["SegmentID"]) == "-1" || task_dict_.size() > kFullRecordKeys) {
            OfflineServiceCalls::create()->startSegment(self, service_dict_, "EndMealStartTask");
            return;
        }
        task_dict_.set("IsStarted", Value("true"));
        task_dict_.set("TaskStart", Value(WorkflowSupport::timeForTaskActivityStartWithEmployeeLocalZone(
                                        WorkflowSupport::timeForTaskActivityStart())));
        task_dict_.set("TaskStatus", Value("WIP"));
        task_dict_.set("TaskStartedServiceCenter", Value(emp("ServiceCenter")));
        OfflineServiceCalls::create()->startTask(self, Value::List{task_dict_}, service_dict_, "EndMealStartTask");
        return;
    }
    if (task_dict_.contains("TimeLogID")) task_dict_.set("TimeLogID", Value("0"));
    startTask(task_dict_, service_dict_, "EndMealStartTask");
}

void ShiftFlows::callStartedTask() {
    if (auto menu = std::dynamic_pointer_cast<ServiceCallsDelegate>(menu_.lock())) menu->callStartedTask();
}

}  // namespace corvanta
