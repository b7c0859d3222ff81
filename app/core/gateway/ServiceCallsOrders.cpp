// The gateway's order lists and order fetches.

#include <algorithm>

#include "app/core/gateway/GatewaySupport.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/support/LocalizeManager.h"
#include "app/orders/FilterviewBO.h"
#include "app/orders/OrderListRequests.h"
#include "app/core/soap/ServiceOrderRequests.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"

namespace corvanta {

using gateway::CallDescription;
using gateway::Steps;
using gateway::emp;
using gateway::employeeContract;

namespace {

std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }

// The sort of a list: the stored expression every time; with none stored the default
// expression and caption are chosen and stored.
struct SortState {
    std::string AppDelegate::*orderBy;
    std::string AppDelegate::*caption;
    const char* orderByKey;
    const char* captionKey;
    const char* defaultOrderBy;
    const char* defaultCaptionKey;
    bool captionFirst;
};

const SortState kAssignedSort{&AppDelegate::asgnordersOrderBy, &AppDelegate::asgnorderdselectedSortBy,
                              "asgnordersOrderBy", "asgnorderdselectedSortBy", "EstimatedStartTime DESC",
                              "assignmentdate_hightolow", false};
const SortState kAllOrdersSort{&AppDelegate::allordersOrderBy, &AppDelegate::allorderdselectedSortBy,
                               "allordersOrderBy", "allorderdselectedSortBy",
                               "ServiceOrderNo DESC, ServiceOrderSegmentNo DESC", "serviceorderno_hightolow", true};

std::string storedSort(const SortState& sort) {
    auto state = app();
    auto defaults = platform::UserDefaults::standard();
    state.get()->*sort.orderBy = defaults->string(sort.orderByKey).value_or("");
    if ((state.get()->*sort.orderBy).empty()) {
        state.get()->*sort.caption = LocalizeManager::localizedStringForKey(sort.defaultCaptionKey);
        state.get()->*sort.orderBy = sort.defaultOrderBy;
        auto write = [&](const char* key, const std::string& value) {
            defaults->set(key, platform::Value(value));
            defaults->synchronize();
        };
        if (sort.captionFirst) write(sort.captionKey, state.get()->*sort.caption);
        write(sort.orderByKey, state.get()->*sort.orderBy);
        if (!sort.captionFirst) write(sort.captionKey, state.get()->*sort.caption);
    }
    return state.get()->*sort.orderBy;
}

std::shared_ptr<GetPagedAssignedSO> assignedPage(std::int64_t pageIndex, const std::string& serviceCenter) {
    auto request = GetPagedAssignedSO::create();
    request->empobj = employeeContract();
    request->company = emp("Company");
    request->serviceCenter = serviceCenter;
    request->pageIndex = std::to_string(pageIndex);
    request->pageSize = "20";
    return request;
}

std::string assignedSummary(const GetPagedAssignedSO& r) {
    return "Company : " + r.company + " | Service Center : " + r.serviceCenter + " | Order Date : " + r.orderdate +
           " | Order End Date : " + r.orderEndDate + " | Search key : " + r.searchKey;
}

Steps<GetPagedAssignedSO> answerAssigned(const std::shared_ptr<ServiceCalls>& self) {
    return {[self](GetPagedAssignedSO& r) {
        self->tell([&](ServiceCallsDelegate& d) { d.getAssignedOrdersSuccess(r.ordersarray); });
    }};
}

}  // namespace

std::string ServiceCalls::statusCodeText(const std::vector<std::string>& statuscount) {
    std::string text;
    for (std::size_t i = 0; i < statuscount.size(); ++i) text += (i ? "," : "") + statuscount[i];
    auto has = [&](const char* code) { return std::find(statuscount.begin(), statuscount.end(), code) != statuscount.end(); };
    if (has("40")) text += ",70";
    if (has("50")) text += ",80";
    return text;
}

// ===== Order lists =====

void ServiceCalls::getAssignedOrders(Delegate delegate, std::int64_t pageIndex, const std::string& serviceCenter,
                                     const std::string&) {
    delegate1 = std::move(delegate);
    auto filter = app()->fbo();
    auto request = assignedPage(pageIndex, serviceCenter);
    request->orderdate = filter->fromdatestr;
    request->orderEndDate = filter->todatestr;
    request->action = statusCodeText(filter->statuscount);
    request->orderBy = storedSort(kAssignedSort);
    request->searchKey = filter->searchkey;
    gateway::run(shared_from_this(), request,
                 {.selector = "getAssignedOrders:withpageindex:withServiceCenter:forMethod:",
                  .traceName = "GetPagedAssignedSO",
                  .content = assignedSummary(*request),
                  .traceSuccess = false,
                  .line = 120},
                 answerAssigned(shared_from_this()));
}

void ServiceCalls::getAssignedOrdersAfterSOCreation(Delegate delegate, std::int64_t pageIndex,
                                                    const std::string& serviceCenter, const std::string& fromDate,
                                                    const std::string& toDate, const std::string&) {
    delegate1 = std::move(delegate);
    auto filter = app()->fbo();
    auto request = assignedPage(pageIndex, serviceCenter);
    request->orderdate = fromDate;
    request->orderEndDate = toDate;
    request->action = statusCodeText(filter->statuscount);
    request->searchKey = filter->searchkey;
    gateway::run(shared_from_this(), request,
                 {.selector = "getAssignedOrdersAfterSOCreation:withpageindex:withServiceCenter:fromDate:toDate:forMethod:",
                  .traceName = "GetPagedAssignedSO",
                  .content = assignedSummary(*request),
                  .traceSuccess = false,
                  .line = 140},
                 answerAssigned(shared_from_this()));
}

void ServiceCalls::getAllOrders(Delegate delegate, std::int64_t pageIndex, const std::string& serviceCenter,
                                const std::string&) {
    delegate1 = std::move(delegate);
    auto request = GetPagedSOByServiceCenter::create();
    request->empobj = employeeContract();
    request->company = emp("Company");
    request->serviceCenter = serviceCenter;
    request->pageIndex = std::to_string(pageIndex);
    request->pageSize = "20";
    request->orderBy = storedSort(kAllOrdersSort);
    request->searchKey = app()->fbo()->searchkey;
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "getAllOrders:withpageindex:withServiceCenter:forMethod:",
                  .traceName = "GetPagedSOByServiceCenter",
                  .content = "Company : " + request->company + " | Service Center : " + serviceCenter +
                             " | Search Key : " + request->searchKey,
                  .endSeverity = "MEDIUM",
                  .line = 160},
                 Steps<GetPagedSOByServiceCenter>{[self](GetPagedSOByServiceCenter& r) {
                     self->tell([&](ServiceCallsDelegate& d) { d.getAllOrdersSuccess(r.ordersarray); });
                 }});
}

void ServiceCalls::getAssignedOrdersForCreateOrder(Delegate delegate, std::int64_t pageIndex,
                                                   const std::string& serviceCenter, const std::string&) {
    delegate1 = std::move(delegate);
    auto request = assignedPage(pageIndex, serviceCenter);
    gateway::run(shared_from_this(), request,
                 {.selector = "getAssignedOrdersForCreateOrder:withpageindex:withServiceCenter:forMethod:",
                  .traceName = "GetPagedAssignedSO",
                  .content = "Company: " + request->company + " | Service Center: " + serviceCenter,
                  .endSeverity = "MEDIUM",
                  .line = 180},
                 answerAssigned(shared_from_this()));
}

void ServiceCalls::getAllReleaseAssignedOrders(Delegate delegate, std::int64_t, const std::string& serviceCenter) {
    delegate1 = std::move(delegate);
    auto request = GetOrdersForSOSRetry::create();
    request->empObj = employeeContract();
    request->company = emp("Company");
    request->servicecenter = serviceCenter;
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "getAllReleaseAssignedOrders:withpageindex:withServiceCenter:",
                  .traceName = "GetOrdersForSOSRetry",
                  .content = "Company : " + request->company + " | Service Center : " + serviceCenter,
                  .endSeverity = "MEDIUM",
                  .line = 200},
                 Steps<GetOrdersForSOSRetry>{[self](GetOrdersForSOSRetry& r) {
                     self->tell([&](ServiceCallsDelegate& d) { d.getAllOrdersSuccess(r.arrResponse); });
                 }});
}

// ===== Order fetch =====

namespace {

template <class Request>
void fillOrderKey(Request& r, const std::string& so, const std::string& sos, const std::string& start,
                  const std::string& end, const std::string& company, const std::string& serviceCenter) {
    r.sonumber = so;
    r.sosnumber = sos;
    r.startTime = start;
    r.endTime = end;
    r.company = company;
    r.serviceCenter = serviceCenter;
}

std::string orderSummary(const char* orderLabel, const std::string& so, const std::string& sos,
                         const std::string& start, const std::string& end, const std::string& company,
                         const std::string& serviceCenter) {
    return "Company : " + company + " | Service Center : " + serviceCenter + " | " + orderLabel + so +
           " | SOS : " + sos + " | Start Time : " + start + " | End Time : " + end;
}


// The completion-style fetches: no loader, alert or user event; an empty error text succeeds.
template <class Request>
void fetchForCompletion(const std::shared_ptr<ServiceCalls>& self, const std::shared_ptr<Request>& request,
                        const std::string& traceName, const std::string& content, bool background,
                        ServiceCalls::OrderCompletion completion) {
    CallDescription d{.selector = "getServiceOrder", .traceName = traceName, .content = content};
    d.contentOnSuccess = true;
    d.loader = false;
    d.background = background;
    d.emptyErrorFails = false;
    d.alert = gateway::AlertKind::None;
    d.line = 300;
    gateway::run(self, request, d,
                 Steps<Request>{[completion](Request& r) {
                                    if (completion) completion(true, r.dict_response);
                                },
                                [completion](Request&, const std::string&) {
                                    if (completion) completion(false, platform::Value());
                                }});
}

// The request talks to the transport, which belongs to the main thread.
void onMainQueue(std::function<void()> work) {
    auto main = platform::DispatchQueue::main();
    if (main->isCurrent()) {
        work();
    } else {
        main->async(std::move(work));
    }
}

}  // namespace

void ServiceCalls::getServiceOrder(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                                   const std::string& starttime, const std::string& endtime,
                                   const std::string& company, const std::string& serviceCenter,
                                   const std::string& method) {
    delegate1 = std::move(delegate);
    auto request = GetServiceOrder::create();
    request->empobj = employeeContract();
    fillOrderKey(*request, sonumber, sosnumber, starttime, endtime, company, serviceCenter);
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "getServiceOrder:withsonumber:withsosnumber:withstarttime:withendtime:withcompany:"
                              "withserviceCenter:forMethod:",
                  .traceName = "GetServiceOrder",
                  .eventName = "GetServiceOrder",
                  .content = orderSummary("Service Order : ", sonumber, sosnumber, starttime, endtime, company,
                                          serviceCenter),
                  .keepRequest = true,
                  .line = 240},
                 Steps<GetServiceOrder>{[self, method](GetServiceOrder& r) {
                     const platform::Value order = r.dict_response;
                     self->tell([&](ServiceCallsDelegate& d) {
                         if (method == "EndMealStartTask" || method == "HandleNotification") {
                             d.getServiceOrderSuccess(order);
                         } else if (method == "EndMealStartTravelTask") {
                             d.getServiceOrderSuccessForTravel(order);
                         } else {
                             d.getServiceOrderSuccessForSegment(order);
                         }
                     });
                 }});
}

void ServiceCalls::getServiceOrderForPushnotification(Delegate delegate, const std::string& sonumber,
                                                      const std::string& sosnumber, const std::string& starttime,
                                                      const std::string& endtime, const std::string& company,
                                                      const std::string& serviceCenter, const std::string& method) {
    delegate1 = std::move(delegate);
    auto request = GetServiceOrder::create();
    request->empobj = employeeContract();
    fillOrderKey(*request, sonumber, sosnumber, starttime, endtime, company, serviceCenter);
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "getServiceOrderForPushnotification:withsonumber:withsosnumber:withstarttime:"
                              "withendtime:withcompany:withserviceCenter:forMethod:",
                  .traceName = "GetServiceOrder",
                  .content = orderSummary("SO: ", sonumber, sosnumber, starttime, endtime, company, serviceCenter),
                  .endSeverity = "MEDIUM",
                  .keepRequest = true,
                  .line = 260},
                 Steps<GetServiceOrder>{[self, method](GetServiceOrder& r) {
                     if (method != "EndMealStartTask" && method != "HandleNotification") return;
                     const platform::Value order = r.dict_response;
                     self->tell([&](ServiceCallsDelegate& d) { d.getServiceOrderSuccess(order); });
                 }});
}

void ServiceCalls::getServiceOrderWithsonumber(const std::string& sonumber, const std::string& sosnumber,
                                               const std::string& starttime, const std::string& endtime,
                                               const std::string& company, const std::string& serviceCenter,
                                               const std::string&, OrderCompletion completionHandler) {
    onMainQueue([self = shared_from_this(), sonumber, sosnumber, starttime, endtime, company, serviceCenter,
                 completionHandler] {
        auto request = GetServiceOrder::create();
        request->empobj = employeeContract();
        fillOrderKey(*request, sonumber, sosnumber, starttime, endtime, company, serviceCenter);
        fetchForCompletion(self, request, "GetServiceOrder",
                           orderSummary("Service Order : ", sonumber, sosnumber, starttime, endtime, company,
                                        serviceCenter),
                           true, completionHandler);
    });
}

void ServiceCalls::getSOWithEmpNo(const std::string&, const std::string& sonumber, const std::string& sosnumber,
                                  const std::string& starttime, const std::string& endtime,
                                  const std::string& company, const std::string& serviceCenter, const std::string&,
                                  const std::string& employeeObj, OrderCompletion completionHandler) {
    onMainQueue([self = shared_from_this(), sonumber, sosnumber, starttime, endtime, company, serviceCenter,
                 employeeObj, completionHandler] {
        auto request = GetServiceOrderByUTC::create();
        request->empObj = employeeObj;
        fillOrderKey(*request, sonumber, sosnumber, starttime, endtime, company, serviceCenter);
        fetchForCompletion(self, request, "GetServiceOrderByUTC",
                           orderSummary("Service Order : ", sonumber, sosnumber, starttime, endtime, company,
                                        serviceCenter),
                           false, completionHandler);
    });
}

void ServiceCalls::getServiceOrderWithEmpNo(const std::string&, const std::string& sonumber,
                                            const std::string& sosnumber, const std::string& starttime,
                                            const std::string& endtime, const std::string& company,
                                            const std::string& serviceCenter, const std::string&,
                                            OrderCompletion completionHandler) {
    // Always later, never before returning; the employee is read and the request sent on the
    // main queue.
    platform::DispatchQueue::main()->async([self = shared_from_this(), sonumber, sosnumber, starttime, endtime,
                                            company, serviceCenter, completionHandler] {
        auto request = GetServiceOrderByUTC::create();
        request->empObj = employeeContract();
        fillOrderKey(*request, sonumber, sosnumber, starttime, endtime, company, serviceCenter);
        fetchForCompletion(self, request, "GetServiceOrderByUTC",
                           orderSummary("Service Order : ", sonumber, sosnumber, starttime, endtime, company,
                                        serviceCenter),
                           true, completionHandler);
    });
}

}  // namespace corvanta
