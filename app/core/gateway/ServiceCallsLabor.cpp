// The gateway's labor calls: a day's records, records of a range for approval, orders to book
// labor on, technicians, approval, configured companies and the pay break code.

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/soap/ServiceOrderRequests.h"
#include "app/core/session/Employee.h"
#include "app/labor/LaborRecordsRequests.h"
#include "app/labor/LaborReviewRequests.h"
#include "app/orders/OrderListRequests.h"
#include "app/shell/LoginSettingsRequests.h"

namespace corvanta {

using namespace gateway;
using platform::Value;

void ServiceCalls::getLaborTimeRecords(Delegate delegate, const std::string& forDate, const Value& employee) {
    delegate1 = std::move(delegate);
    auto request = GetLaborTimeRecordsWithStartedTasks::create();
    request->empobj = contract(employee);
    request->company = emp("Company");
    request->appServiceCenter = credential("serviceCenterKey");
    request->currentDateString = Common::getCurrentDateTimeFromString();
    request->enteredDateString = forDate;
    request->source = "ios";
    CallDescription d = callWithEvents("getLaborTimeRecords:forDate:forEmployee:", "GetLaborTimeRecordsWithStartedTasks",
                                       "Company : " + request->company + " | Service Center : " +
                                           request->appServiceCenter + " | Current Date : " +
                                           request->currentDateString + " | Entered Date : " + forDate,
                                       2010);
    d.failureEventText = "API Failed:GetLaborTimeRecordsWithStartedTasks with error API Error:";
    run(shared_from_this(), request, std::move(d),
        tellOnSuccess<GetLaborTimeRecordsWithStartedTasks>(
            shared_from_this(), [forDate](ServiceCallsDelegate& s, GetLaborTimeRecordsWithStartedTasks& r) {
                s.getLaborTimeRecordsSuccess(r.laborTimeRecordsarray, Value(forDate));
            }));
}

void ServiceCalls::getALLLaborTimeRecordsForApproveLabor(Delegate delegate, const std::string& fromDate,
                                                         const std::string& toDate, const std::string& company,
                                                         const std::optional<std::string>& applicationServiceCentre,
                                                         const std::string& isApprove, const std::string& serviceOrder,
                                                         std::int32_t pageIndex, std::int32_t pageSize,
                                                         const std::string& employee) {
    delegate1 = std::move(delegate);
    auto request = GetALLLaborTimeRecordsForApproveLabor::create();
    request->employee = employee;
    request->company = company.empty() ? emp("Company") : company;
    request->fromdate = fromDate;
    request->toDate = toDate;
    request->isApprove = isApprove;
    request->serviceOrder = serviceOrder;
    // An absent list stays absent (sent empty); an empty one means every centre.
    if (applicationServiceCentre) {
        request->applicationServiceCenter = applicationServiceCentre->empty() ? "All" : *applicationServiceCentre;
    }
    request->pageIndex = pageIndex;
    request->pageSize = pageSize;
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        callWithEvents("getALLLaborTimeRecordsForApproveLabor:fromDate:toDate:company:applicationServiceCentre:"
                       "isApprove:serviceOrder:pageIndex:pageSize:employee:",
                       "GetALLLaborTimeRecordsForApproveLabor",
                       "Company : " + request->company + " | Service Center : " + request->applicationServiceCenter +
                           " | From Date : " + fromDate + " | To Date : " + toDate,
                       2020),
        tellOnSuccess<GetALLLaborTimeRecordsForApproveLabor>(
            shared_from_this(),
            [fromDate, toDate](ServiceCallsDelegate& s, GetALLLaborTimeRecordsForApproveLabor& r) {
                s.getAllLaborTimeRecordsSuccess(r.laborTimeRecordsarray, Value(fromDate), Value(toDate));
            }));
}

void ServiceCalls::getServiceOrdersForManageLabor(Delegate delegate, const std::string& fromDate,
                                                  const std::string& toDate, std::int64_t pageIndex,
                                                  const std::string& searchedSOSegment, const Value& employee) {
    delegate1 = std::move(delegate);
    const char* selector =
        "getServiceOrdersForManageLabor:fromDate:toDate:withpageindex:searchedSOSegment:forEmployee:";
    auto self = shared_from_this();
    auto fill = [&](auto& r) {
        r.empobj = contract(employee);
        r.company = emp("Company");
        r.serviceCenter = credential("serviceCenterKey");
        r.pageIndex = std::to_string(pageIndex);
        r.pageSize = "20";
        r.orderBy = "ServiceOrderNo DESC, ServiceOrderSegmentNo DESC";
        r.searchKey = searchedSOSegment;
        return call(selector, "GetPagedAssignedPlusAllOrderDetails",
                    "Company : " + r.company + " | Service Center : " + r.serviceCenter + " | Search key : " +
                        searchedSOSegment,
                    2030);
    };
    auto hand = [](ServiceCallsDelegate& s, auto& r) { s.getLaborServiceOrdersSuccess(r.ordersarray); };
    if (!fromDate.empty() || !toDate.empty()) {
        // The orders of the date range; this branch writes no user events.
        auto request = GetPagedAssignedSO::create();
        CallDescription d = fill(*request);
        request->orderdate = fromDate;
        request->orderEndDate = toDate;
        run(self, request, std::move(d), tellOnSuccess<GetPagedAssignedSO>(self, hand));
        return;
    }
    auto request = GetPagedAssignedPlusAllOrderDetails::create();
    CallDescription d = fill(*request);
    d.eventName = d.traceName;
    request->showAllOrders = Common::getaccessrightsformenu("allorders")["View"].boolValue();
    run(self, request, std::move(d), tellOnSuccess<GetPagedAssignedPlusAllOrderDetails>(self, hand));
}

void ServiceCalls::getTechniciansForAutoSuggest(Delegate delegate, const std::string& searchedText) {
    delegate1 = std::move(delegate);
    auto request = GetAllTechician::create();
    request->company = emp("Company");
    request->serviceCenter = credential("serviceCenterKey");
    request->employeeNo = emp("EmployeeNo");
    request->role = emp("RoleName");
    request->searchText = searchedText;
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = call("getTechniciansForAutoSuggest:searchedText:", "GetAllTechician Auto Suggest",
                             "Company : " + request->company + " | Service Center : " + request->serviceCenter +
                                 " | Employee No.: " + request->employeeNo + " | Role Name : " + request->role +
                                 " | Search Text : " + searchedText,
                             2040);
    d.eventName = "GetAllTechician";
    run(shared_from_this(), request, std::move(d),
        tellOnSuccess<GetAllTechician>(shared_from_this(), [](ServiceCallsDelegate& s, GetAllTechician& r) {
            Value::List technicians;
            for (const auto& technician : r.techArray) technicians.emplace_back(technician->dict());
            s.getTechniciansForAutoSuggestSuccess(Value(std::move(technicians)));
        }));
}

void ServiceCalls::approveLabors(Delegate delegate, const std::string& company, const Value::List& sequenceNos) {
    delegate1 = std::move(delegate);
    auto request = ApproveLabors::create();
    request->company = company;
    request->approver = emp("EmployeeName");
    request->language = emp("CultureID");
    request->sequenceNos = sequenceNos;
    request->employeeNo = emp("EmployeeNo");
    run(shared_from_this(), request,
        callWithEvents("approveLabors:company:sequenceNos:", "ApproveLabors",
                       "Company : " + company + " | Approver : " + request->approver + " | Sequence Nos : " +
                           Value(sequenceNos).describe() + " | Employee No : " + request->employeeNo,
                       2050),
        tellOnSuccess<ApproveLabors>(shared_from_this(), [](ServiceCallsDelegate& s, ApproveLabors& r) {
            s.approveLaborsSuccess(r.boolResponse);
        }));
}

void ServiceCalls::getConfiguredCompanies(Delegate delegate) {
    delegate1 = std::move(delegate);
    auto request = GetConfiguredCompanies::create();
    run(shared_from_this(), request,
        call("getConfiguredCompanies:", "GetConfiguredCompanies", "GetConfiguredCompanies API Call: Empty Request",
             2060),
        tellOnSuccess<GetConfiguredCompanies>(shared_from_this(), [](ServiceCallsDelegate& s, GetConfiguredCompanies& r) {
            s.getConfiguredCompaniesSuccess(r.configuredCompaniesArray.isList() ? r.configuredCompaniesArray
                                                                                : Value(Value::List{}));
        }));
}

void ServiceCalls::getPayBreakCode(std::function<void(const std::optional<std::string>&)> completion) {
    auto request = Getbreakcode::create();
    request->employeeNo = emp("EmployeeNo");
    Steps<Getbreakcode> steps;
    steps.success = [completion](Getbreakcode& r) {
        if (completion) completion(r.breakCode);
    };
    steps.failure = [completion](Getbreakcode&, const std::string&) {
        if (completion) completion(std::nullopt);
    };
    run(shared_from_this(), request, callWithEvents("getPayBreakCode:", "Getbreakcode", "", 2070), std::move(steps));
}

}  // namespace corvanta
