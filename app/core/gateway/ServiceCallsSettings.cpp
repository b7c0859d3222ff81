// The gateway's settings and housekeeping calls: service centres, labor master data, versions
// and company settings; sign-out, cultures, the exception log, push registration and part
// returns; the bell counters.

#include <cstdio>

#include "Brindle/Hardware/Hardware.h"
#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/soap/AuthenticationRequests.h"
#include "app/core/soap/CommonComponentsRequests.h"
#include "app/core/soap/ServiceOrderRequests.h"
#include "app/core/soap/SettingsRequests.h"
#include "app/core/store/StoreSupport.h"
#include "app/orders/OrderListRequests.h"
#include "app/parts/PartsChargesRequests.h"
#include "app/labor/LaborReviewRequests.h"
#include "app/shell/LoginSettingsRequests.h"
#include "app/travel/TravelRequests.h"
#include "platform/DebugLog.h"
#include "platform/ui/Screen.h"

namespace corvanta {

using namespace gateway;
using platform::Value;

namespace {

std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }

// Service centres are kept under the signed-in employee for a directory account.
std::string storeEmployeeNo(const std::string& employeeNo) {
    auto state = app();
    if (!state->emp->dict().empty() && Value(state->isADUser).boolValue()) return emp("EmployeeNo");
    return employeeNo;
}

CallDescription noAlert(CallDescription d) {
    d.alert = AlertKind::None;
    return d;
}

template <class Request>
Steps<Request> withError(ServiceCalls::ResultCompletion completion,
                         std::function<void(Request&)> store = nullptr) {
    Steps<Request> steps;
    steps.success = [completion, store](Request& r) {
        if (store) store(r);
        if (completion) completion(r.result, std::nullopt);
    };
    steps.failure = [completion](Request&, const std::string& error) {
        if (completion) completion(Value(), error);
    };
    return steps;
}

// "%.fx%.f(pixels) %.fx%.f(logical)"
std::string screenSizes() {
    const auto pixels = platform::ui::Screen::nativeBounds().size;
    const auto points = platform::ui::Screen::bounds().size;
    char text[160];
    std::snprintf(text, sizeof text, "%.fx%.f(pixels) %.fx%.f(logical)", pixels.width, pixels.height, points.width,
                  points.height);
    return text;
}

}  // namespace

// ===== Company, service-centre and version settings =====

void ServiceCalls::getServiceCentersForCompany(const std::string& company, const std::string& employeeNo, bool saveDB,
                                               ServiceCentersCompletion completion) {
    if (!Common::showAllServiceCenters()) {
        getBindedServiceCentersForCompany(company, employeeNo, saveDB, std::move(completion));
        return;
    }
    auto self = shared_from_this();
    getActiveServiceCentersForCompany(
        company, employeeNo, true,
        [self, company, employeeNo, saveDB, completion](const std::optional<std::vector<BindedServiceCentersBO>>& centres,
                                                        const std::optional<std::string>& error) {
            // Only a failure that says something falls back to the bound list.
            if (error && !error->empty()) {
                self->getBindedServiceCentersForCompany(company, employeeNo, saveDB, completion);
            } else if (completion) {
                completion(centres, error);
            }
        });
}

void ServiceCalls::getBindedServiceCentersForCompany(const std::string& company, const std::string& employeeNo,
                                                     bool saveDB, ServiceCentersCompletion completion) {
    auto request = GetBindedServiceCenters::create();
    request->employeeNo = employeeNo;
    request->companyName = company;
    request->ADEnabled = app()->isADUser;
    Steps<GetBindedServiceCenters> steps;
    steps.success = [company, employeeNo, saveDB, completion](GetBindedServiceCenters& r) {
        if (saveDB) CoreDataHelper::saveBindedServiceCentersEntity(r.getServiceCenters, company, storeEmployeeNo(employeeNo));
        if (completion) completion(r.getServiceCenters, std::nullopt);
    };
    steps.failure = [completion](GetBindedServiceCenters&, const std::string& error) {
        if (completion) completion(std::nullopt, error);
    };
    run(shared_from_this(), request,
        noAlert(call("getBindedServiceCentersForCompany:employeeNo:saveDB:completion:", "GetBindedServiceCenters",
                     "Company : " + company + " | Employee No.: " + employeeNo + " |ADEnabled : " +
                         request->ADEnabled + " ",
                     1010)),
        std::move(steps));
}

void ServiceCalls::getActiveServiceCentersForCompany(const std::string& company, const std::string& employeeNo,
                                                     bool updateSettings, ServiceCentersCompletion completion) {
    auto request = GetActiveServiceCenter::create();
    request->company = company;
    request->aciveFlagBool = "true";
    request->dataLanguage = emp("ERPDataLang");
    Steps<GetActiveServiceCenter> steps;
    steps.success = [company, employeeNo, updateSettings, completion](GetActiveServiceCenter& r) {
        if (updateSettings) {
            CoreDataHelper::saveActiveServiceCentersEntity(r.arrServiceCenters, company, storeEmployeeNo(employeeNo));
        }
        if (completion) completion(r.arrServiceCenters, std::nullopt);
    };
    steps.failure = [completion](GetActiveServiceCenter&, const std::string& error) {
        if (completion) completion(std::nullopt, error);
    };
    run(shared_from_this(), request,
        noAlert(callWithEvents("getActiveServiceCentersForCompany:employeeNo:updateSettings:completion:",
                               "GetActiveServiceCenter",
                               "Company : " + company + " | ActiveFlag Value : " + request->aciveFlagBool + " ", 1020)),
        std::move(steps));
}

void ServiceCalls::getLaborMasterDataForCompany(const std::string& company, ResultCompletion completion) {
    auto request = GetLaborMasterData::create();
    request->company = company;
    run(shared_from_this(), request,
        noAlert(silent(callWithEvents("getLaborMasterDataForCompany:completion:", "GetLaborMasterData", "", 1030))),
        withError<GetLaborMasterData>(std::move(completion), [company](GetLaborMasterData& r) {
            LaborMasterData::saveLaborMasterData(r.result, company);
        }));
}

void ServiceCalls::getAllTomTomMasterData(const std::string&, const std::string&, ResultCompletion completion) {
    auto request = GetAllTomTomMasterData::create();
    request->employeeNo = emp("EmployeeNo");
    request->cultureID = emp("CultureID");
    CallDescription d = noAlert(callWithEvents("getAllTomTomMasterData:withCultureId:completion:",
                                               "GetAllTomTomMasterData",
                                               "Employee: " + request->employeeNo + " | CultureID : " + request->cultureID,
                                               1035));
    d.contentOnSuccess = true;
    run(shared_from_this(), request, std::move(d), withError<GetAllTomTomMasterData>(std::move(completion)));
}

void ServiceCalls::getAppVersionData(const std::string&, const std::string&, ResultCompletion completion) {
    auto request = GetAppVersionsData::create();
    request->settingsBaseURL = CoreDataHelper::getTheBaseUrlString();
    CallDescription d = noAlert(call("getAppVersionData:withCultureId:completion:", "GetAppVersionData", "", 1040));
    d.loader = false;
    Steps<GetAppVersionsData> steps;
    steps.success = [completion](GetAppVersionsData& r) {
        if (completion) completion(r.responseDict, std::nullopt);
    };
    steps.failure = [completion](GetAppVersionsData&, const std::string& error) {
        if (completion) completion(Value(), error);
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

void ServiceCalls::getCompanySettings(const std::string& company, ResultCompletion completion) {
    auto request = GetCompanySettings::create();
    request->company = company;
    CallDescription d = noAlert(silent(call("getCompanySettings:completion:", "GetCompanySettings", "", 1050)));
    d.loader = false;
    run(shared_from_this(), request, std::move(d),
        withError<GetCompanySettings>(std::move(completion), [company](GetCompanySettings& r) {
            CompanySettings::saveCompanySettings(r.result, company);
        }));
}

void ServiceCalls::getCompaniesSettings(ResultCompletion completion) {
    auto request = GetCompaniesSettings::create();
    CallDescription d = noAlert(silent(call("getCompaniesSettings:", "GetCompaniesSettings", "", 1060)));
    d.loader = false;
    run(shared_from_this(), request, std::move(d),
        withError<GetCompaniesSettings>(std::move(completion), [](GetCompaniesSettings& r) {
            app()->loggedinCompany = credential("loggedInCompany");
            CompanySettings::savemultipleCompanySettings(r.result);
        }));
}

// ===== Logout, cultures, error log, push registration, part return =====

void ServiceCalls::logout(std::function<void(bool)> completion) {
    auto request = Logout::create();
    request->username = emp("EmployeeNo");
    request->company = credential("company");
    request->servicecenter = credential("serviceCenterKey");
    request->computerName = "ios";
    auto self = shared_from_this();
    Steps<Logout> steps;
    steps.success = [self, completion](Logout& r) {
        const bool signedOut = Value(r.logoutResponse).boolValue();
        // The local sign-out runs under the loader; it goes on only after YES.
        if (signedOut) self->addloader();
        if (completion) completion(signedOut);
    };
    steps.failure = [completion](Logout&, const std::string&) {
        if (completion) completion(false);
    };
    run(self, request,
        call("logout:", "Logout",
             "Company : " + request->company + " | Service Center : " + request->servicecenter + " | User : " +
                 request->username + " | Computer : " + request->computerName,
             1110),
        std::move(steps));
}

void ServiceCalls::getERPCultureIDs(Completion completion) {
    auto request = GetERPCultureID::create();
    Steps<GetERPCultureID> steps;
    steps.success = [completion](GetERPCultureID& r) {
        if (r.cultureIDDetails.isList()) CoreDataHelper::saveCultureInfo(r.cultureIDDetails);
        if (completion) completion(r.cultureIDDetails);
    };
    run(shared_from_this(), request, callWithEvents("getERPCultureIDs:", "GetERPCultureID", "", 1120),
        std::move(steps));
}

void ServiceCalls::logErrorWithExceptionType(const std::string& exceptionType, const std::string& source,
                                             const std::string& message, const std::string& stackTrace) {
    auto request = LogException::create();
    request->source = source;
    request->exceptionType = exceptionType;
    request->message = message;
    request->stackTrace = stackTrace;
    request->targetSite = CoreDataHelper::getTheBaseUrlString();
    request->applicationName = "Corvanta_iOS";
    request->employeeNo = emp("EmployeeNo");
    request->company = credential("company");
    request->serviceCenter = credential("serviceCenterKey");
    // Traces carry texts only, so reporting never starts another report.
    run(shared_from_this(), request,
        callWithEvents("logErrorWithExceptionType:source:message:stackTrace:", "LogException",
                       "Company : " + request->company + " | Service Center : " + request->serviceCenter +
                           " | Source : " + source + " | MEsssage : " + message +
                           " | Employee No.: " + request->employeeNo + "| ",
                       1130),
        Steps<LogException>{});
}

void ServiceCalls::savePushData(const Value::List& companies, const std::string& currentEmpNo,
                                const std::string& deviceToken, const std::string& voipToken,
                                const std::string& isTechFromSetting,
                                std::function<void(const std::optional<std::string>&)> completion) {
    auto request = SavePushData::create();
    request->empid = emp("EmployeeNo");
    request->company = SavePushData::companyFragment(companies);
    request->devicetoken = deviceToken;
    request->devicetype = "ios";
    request->flag = isTechFromSetting;
    request->voipdevicetoken = voipToken;
    request->model = Common::deviceName();
    request->osversion = brindle::Hardware::systemName() + " " + brindle::Hardware::systemVersion();
    request->moreinfo = screenSizes();
    CallDescription d = noAlert(call("savePushData:currentEmpNo:deviceToken:voipToken:isTechFromSetting:completion:",
                                     "SavePushData",
                                     "Company : " + request->company + " | Employee ID: " + currentEmpNo +
                                         " | Model : " + request->model + " | OS : " + request->osversion,
                                     1140));
    d.traceSuccess = d.traceEnd = false;
    Steps<SavePushData> steps;
    steps.success = [completion](SavePushData&) {
        if (completion) completion(std::nullopt);
    };
    steps.failure = [completion](SavePushData&, const std::string& error) {
        if (completion) completion(error);
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

void ServiceCalls::returnPartQuantityForPartData(const Value& partData, const std::string& isCreateReturnReceipt,
                                                 std::function<void(bool, const std::string&)> completionHandler) {
    auto request = ReturnParts::create();
    request->company = partData["Company"].stringValue();
    request->employeeNo = partData["EmployeeNo"].stringValue();
    request->segment = partData["Segment"].stringValue();
    request->serviceorder = partData["ServiceOrder"].stringValue();
    request->serviceWarehouse = partData["ServiceWarehouse"].stringValue();
    request->partQty = partData["PartQuantity"].stringValue();
    request->lineNo = partData["LineNo"].stringValue();
    request->isCreateReturnReceipt = isCreateReturnReceipt;
    CallDescription d = noAlert(callWithEvents(
        "returnPartQuantityForPartData:isCreateReturnReceipt:completionHandler:", "ReturnParts",
        "Company: " + request->company + " | Employeeo: " + request->employeeNo + " | ServiceOrder: " +
            request->serviceorder + " | Segment: " + request->segment + " | ServiceWarehouse: " +
            request->serviceWarehouse + " | PartQnnty: " + request->partQty + " | LineNo: " + request->lineNo +
            " | iSReturnWithReceipt: " + request->isCreateReturnReceipt,
        1150));
    d.endSeverity = "MEDIUM";
    Steps<ReturnParts> steps;
    steps.success = [completionHandler](ReturnParts& r) {
        if (completionHandler) completionHandler(true, r.stringresponse);
    };
    steps.failure = [completionHandler](ReturnParts&, const std::string& error) {
        if (completionHandler) completionHandler(false, error);
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

// ===== Unactioned and notification counters =====

namespace {

std::shared_ptr<GetPagedAssignedSO> unactionedRequest(const std::string& serviceCenter) {
    auto request = GetPagedAssignedSO::create();
    request->empobj = employeeContract();
    request->company = emp("Company");
    request->serviceCenter = serviceCenter;
    request->action = "10";
    request->pageIndex = "1";
    request->pageSize = "1";
    return request;
}

CallDescription unactionedCall(const char* selector, const GetPagedAssignedSO& r, int line) {
    return noAlert(call(selector, "GetPagedAssignedSO",
                        "Company : " + r.company + " | Service Center : " + r.serviceCenter + " | Order Date : " +
                            r.orderdate + " | Order End Date : " + r.orderEndDate + " | Search key : " + r.searchKey,
                        line));
}

// "TotalRecords" of the first row, white space collapsed ("N/A" when blank); "0" without rows.
std::string unactionedCount(const GetPagedAssignedSO& r) {
    if (r.ordersarray.empty()) return "0";
    return Common::removewhitespace(Common::getValueFromDictionaryforKey("TotalRecords", r.ordersarray[0]));
}

std::shared_ptr<GetNotificationCount> notificationRequest(const std::string& serviceCenter) {
    auto request = GetNotificationCount::create();
    request->empObj = employeeContract();
    request->company = emp("Company");
    request->serviceCenter = serviceCenter;
    request->action = "10";
    return request;
}

void clearCounters() {
    auto state = app();
    state->UnactionedAssignedOrderCount = 0;
    state->documentNotificationCount = 0;
    state->bellcounter = "0";
}

// The counter call is over: reload from the clock-in time after a login, else plainly.
void reloadOrders(ServiceCalls& self, const std::string& page) {
    self.tell([&](ServiceCallsDelegate& d) {
        if (page == "Login") {
            d.loadordersAt(Common::getUTCdatefromstring(Value(emp("ClockInTime"))).value_or(platform::Date()));
        } else {
            d.loadorders();
        }
    });
}

}  // namespace

void ServiceCalls::getUnactionedCounter(Delegate delegate, const std::string&, const std::string&,
                                        const std::string& serviceCenter, const std::string& page) {
    delegate1 = std::move(delegate);
    auto request = unactionedRequest(serviceCenter);
    auto self = shared_from_this();
    Steps<GetPagedAssignedSO> steps;
    steps.success = [self, page](GetPagedAssignedSO& r) {
        std::string count = unactionedCount(r);
        if (Value(count).intValue() < 0) count = "0";
        app()->bellcounter = count;
        reloadOrders(*self, page);
    };
    steps.failure = [self, page](GetPagedAssignedSO&, const std::string&) {
        app()->bellcounter = "0";
        reloadOrders(*self, page);
    };
    run(self, request,
        unactionedCall("getUnactionedCounter:withCompany:withEmployee:withServiceCenter:withpage:", *request, 1210),
        std::move(steps));
}

void ServiceCalls::getUnactionedCounter(const std::string&, const std::string&, const std::string& serviceCenter,
                                        std::function<void(std::int64_t)> completion) {
    auto request = unactionedRequest(serviceCenter);
    CallDescription d = unactionedCall("getUnactionedCounter:withEmployee:withServiceCenter:completion:", *request, 1220);
    // A failed reply has no rows, so it counts 0; the SUCCESS trace carries its error.
    d.ignoresError = true;
    Steps<GetPagedAssignedSO> steps;
    steps.success = [completion](GetPagedAssignedSO& r) {
        const std::int64_t count = Value(unactionedCount(r)).intValue();
        if (completion) completion(count < 0 ? 0 : count);
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

void ServiceCalls::getUnactionedAndDocNotification(Delegate delegate, const std::string& serviceCenter,
                                                   const std::string& page) {
    delegate1 = std::move(delegate);
    auto request = notificationRequest(serviceCenter);
    auto self = shared_from_this();
    CallDescription d = noAlert(call("getUnactionedAndDocNotification:sc:withpage:", "GetNotificationCount",
                                     "Company : " + request->company + " | Service Center : " + serviceCenter, 1230));
    d.endSeverity = "MEDIUM";
    d.traceSuccess = false;  // written with the counts below
    Steps<GetNotificationCount> steps;
    steps.success = [self, page, d](GetNotificationCount& r) {
        auto state = app();
        const std::int64_t documents = r.responseDict["ZvkUploadedCount"].intValue();
        const std::int64_t unactioned = r.responseDict["UnactionedCount"].intValue();
        state->UnactionedAssignedOrderCount = unactioned;
        state->documentNotificationCount = documents;
        state->bellcounter = std::to_string(unactioned + documents);
        platform::debugLog("\n Document Count: " + std::to_string(documents));
        platform::debugLog("\n Unactioned Count: " + std::to_string(unactioned));
        platform::debugLog("\n Total count: " + state->bellcounter);
        self->traceCall(d.selector, "LOW", d.line, "",
                        "Document Count: " + std::to_string(documents) + " | Unactioned Count: " +
                            std::to_string(unactioned) + " | Total count: " + state->bellcounter,
                        "INFO", d.cause("SUCCESS"));
        reloadOrders(*self, page);
    };
    steps.failure = [self, page](GetNotificationCount&, const std::string&) {
        auto state = app();
        state->bellcounter = "0";
        state->UnactionedAssignedOrderCount = 0;
        state->documentNotificationCount = 0;
        reloadOrders(*self, page);
    };
    run(self, request, d, std::move(steps));
}

void ServiceCalls::getUnactionedAndDocNotificationWithServiceCenter(const std::string& serviceCenter,
                                                                    Completion completion) {
    auto request = notificationRequest(serviceCenter);
    auto self = shared_from_this();
    CallDescription d = noAlert(call("getUnactionedAndDocNotificationWithServiceCenter:completion:",
                                     "GetNotificationCount",
                                     "Company : " + request->company + " | Service Center : " + serviceCenter, 1240));
    d.loader = false;
    d.traceEnd = false;
    // No loader of its own, yet its answer takes down whichever is shown.
    Steps<GetNotificationCount> steps;
    steps.success = [self, completion](GetNotificationCount& r) {
        self->removeloader();
        if (completion) completion(r.responseDict);
    };
    steps.failure = [self, completion](GetNotificationCount&, const std::string&) {
        self->removeloader();
        clearCounters();
        if (completion) completion(Value());
    };
    run(self, request, std::move(d), std::move(steps));
}

void ServiceCalls::getUnactionedAndDocNotificationCountInBackgroundMode(const std::string& serviceCenter,
                                                                        Completion completion) {
    auto request = notificationRequest(serviceCenter);
    CallDescription d = noAlert(call("getUnactionedAndDocNotificationCountInBackgroundMode:completion:",
                                     "GetNotificationCount",
                                     "Company: " + request->company + " | Service Center: " + request->serviceCenter +
                                         " | Action: " + request->action,
                                     1250));
    d.loader = false;
    d.background = true;
    d.beginText = "BEGIN : GetNotificationCount API - Background mode";
    d.endText = "END : GetNotificationCount API - Background mode";
    d.successText = "SUCCESS : GetNotificationCount API - Background mode";
    d.endSeverity = "MEDIUM";
    Steps<GetNotificationCount> steps;
    steps.success = [completion](GetNotificationCount& r) {
        if (completion) completion(r.responseDict);
    };
    steps.failure = [completion](GetNotificationCount&, const std::string&) {
        clearCounters();
        if (completion) completion(Value());
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

}  // namespace corvanta
