// The gateway's look-ups: parts, tasks, customers and employees; equipment details, location,
// alarm codes and contacts; the lists of order creation; a unit's service history.

#include <cstdio>

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/soap/ReportRequests.h"
#include "app/core/soap/ServiceOrderRequests.h"
#include "app/equipment/EquipmentScreenRequests.h"
#include "app/equipment/EquipmentSearchRequests.h"
#include "app/equipment/EquipmentsCoreDataHelper.h"
#include "app/orders/OrderCreationRequests.h"
#include "app/parts/AddPartRequests.h"
#include "app/parts/PartsChargesRequests.h"
#include "app/reports/ServiceQuoteRequests.h"

namespace corvanta {

using namespace gateway;
using platform::Value;

namespace {

std::string decimal(std::int64_t number) { return std::to_string(number); }

// The four values every code look-up of order creation sends.
template <class Request>
std::shared_ptr<Request> codeLookup(const std::string& searchText) {
    auto request = Request::create();
    request->employeeNo = emp("EmployeeNo");
    request->company = emp("Company");
    request->searchText = searchText;
    request->dataLanguage = emp("ERPDataLang");
    return request;
}

std::string codeLookupSummary(const std::string& company, const std::string& employeeNo, const std::string& search) {
    return "Company : " + company + " | Employee No : " + employeeNo + " | Search text : " + search;
}

// Order-creation look-ups: END trace "MEDIUM" unless said otherwise.
CallDescription creationLookup(const char* selector, const char* traceName, std::string content, bool events,
                               bool alert, int line) {
    CallDescription d = events ? callWithEvents(selector, traceName, std::move(content), line)
                               : call(selector, traceName, std::move(content), line);
    d.endSeverity = "MEDIUM";
    if (!alert) d.alert = AlertKind::None;
    return d;
}

}  // namespace

// ===== Parts, tasks, customers and employees =====

void ServiceCalls::getSignOffReportFilterWithSO(const std::string& so, const std::string& sos, Completion completion) {
    auto request = GetSignOffReportFilter::create();
    request->serviceOrder = so;
    request->segNo = sos;
    request->company = emp("Company");
    request->empNo = emp("EmployeeNo");
    run(shared_from_this(), request,
        silent(callWithEvents("getSignOffReportFilterWithSO:SOS:completion:", "GetSignOffReportFilter", "", 3010)),
        answer(&GetSignOffReportFilter::arrResponse, std::move(completion)));
}

void ServiceCalls::getOtherLines(Delegate delegate, const std::string& so, const std::string& sos,
                                 const std::string& company) {
    delegate1 = std::move(delegate);
    auto request = GetOthers::create();
    request->company = company;
    request->serviceorder = so;
    request->segment = sos;
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = call("getOtherLines:withSO:SOS:company:", "GetOthers",
                             "Company : " + company + " | SO : " + so + " | SOS : " + sos +
                                 " | EmployeeNo: " + request->employeeNo,
                             3020);
    // Success is traced only for a screen that is still there to take the lines.
    d.traceSuccess = false;
    d.failureEventText = "API Failed: GetOthers with error API Error:";
    auto self = shared_from_this();
    Steps<GetOthers> steps;
    steps.success = [self, d](GetOthers& r) {
        auto screen = std::dynamic_pointer_cast<ServiceCallsOtherLinesDelegate>(self->delegate1.lock());
        if (!screen) return;
        self->traceCall(d.selector, d.successSeverity, d.line, "", "", d.successKind, d.cause("SUCCESS"));
        self->recordEvent("API Success: GetOthers");
        screen->getOtherLinesSuccess(r.arrResponse);
    };
    run(self, request, d, std::move(steps));
}

void ServiceCalls::getPartsForAutoSuggest(const std::string& searchText, const std::string& company,
                                          const std::string& serviceCenter, Completion completion) {
    auto request = GetPartsForAutoSuggest::create();
    request->company = company;
    request->searchtext = searchText;
    request->servicecenter = serviceCenter;
    request->searchDesc = "";
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    const bool separate = Common::separatePartSearchAllow();
    request->noofrecords = separate ? "20" : "10";
    request->searchSeparate = separate ? "true" : "false";
    run(shared_from_this(), request,
        call("getPartsForAutoSuggest:company:serviceCenter:completion:", "GetPartsForAutoSuggest",
             "Company : " + company + " |Service Center : " + serviceCenter + " | Search Text : " + searchText +
                 " | No of Record : " + request->noofrecords + " | EmployeeNo : " + request->employeeNo,
             3030),
        answer(&GetPartsForAutoSuggest::partssarray, std::move(completion)));
}

void ServiceCalls::getReplacementParts(const std::string& searchText, const std::string& company,
                                       const std::string& serviceCenter, Completion completion) {
    auto request = GetReplacementParts::create();
    request->company = company;
    request->serviceCenter = serviceCenter;
    request->searchText = searchText;
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        call("getReplacementParts:company:serviceCenter:completion:", "GetReplacementParts",
             "Company : " + company + " |Service Center : " + serviceCenter + " | Search Text : " + searchText +
                 " | Employee No : " + request->employeeNo,
             3040),
        answer(&GetReplacementParts::partssarray, std::move(completion)));
}

void ServiceCalls::getAllTask(const std::string& searchText, const std::string& company, Completion completion) {
    auto request = GetAllTask::create();
    request->company = company;
    request->searchText = searchText;
    request->excludePredefinedTasks = "false";
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        call("getAllTask:company:completion:", "GetAllTask",
             "Company : " + company + " | Search Text : " + searchText + " | EmployeeNo : " + request->employeeNo, 3050),
        answer(&GetAllTask::tasksarray, std::move(completion)));
}

void ServiceCalls::getModelCodeForAutoSuggest(const std::string& searchText, Completion completion) {
    auto request = GetUnitDetails::create();
    request->company = emp("Company");
    request->searchText = searchText;
    request->noofrecords = "10";
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        callWithEvents("getModelCodeForAutoSuggest:completion:", "GetUnitDetails",
                       "Company : " + request->company + " | Search Text : " + searchText + " ", 3060),
        answer(&GetUnitDetails::arrResponse, std::move(completion)));
}

void ServiceCalls::getCustomerCodeForAutoSuggest(const std::string& searchText, Completion completion) {
    auto request = GetCustomerDetails::create();
    request->company = emp("Company");
    request->searchText = searchText;
    request->noofrecords = "10";
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        callWithEvents("getCustomerCodeForAutoSuggest:completion:", "GetCustomerDetails",
                       "Company : " + request->company + " | Search Text : " + searchText +
                           " | EmployeeNo : " + request->employeeNo,
                       3070),
        answer(&GetCustomerDetails::arrResponse, std::move(completion)));
}

void ServiceCalls::getCustomerCodeLists(const std::string& searchText, Completion completion) {
    auto request = GetCustomerDetails::create();
    request->company = emp("Company");
    request->searchText = searchText;
    request->noofrecords = "20";
    run(shared_from_this(), request,
        call("getCustomerCodeLists:completion:", "GetCustomerDetails",
             "Company : " + request->company + " | Search Text : " + searchText + " ", 3080),
        answer(&GetCustomerDetails::arrResponse, std::move(completion)));
}

void ServiceCalls::getEmployeeCodeForAutoSuggest(const std::string& searchText, Completion completion) {
    auto request = GetEmployeeDetails::create();
    request->company = emp("Company");
    request->searchText = searchText;
    request->noofrecords = "10";
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        callWithEvents("getEmployeeCodeForAutoSuggest:completion:", "GetEmployeeDetails",
                       "Company : " + request->company + " | Search Text : " + searchText +
                           " | EmployeeNo : " + request->employeeNo,
                       3090),
        answer(&GetEmployeeDetails::arrResponse, std::move(completion)));
}

// ===== Equipment details, location, alarm codes, contacts =====

void ServiceCalls::fetchEquipmentLocationForUnitNo(const std::string& unitNo, const std::string& company,
                                                   Completion completion) {
    auto request = GetEquipmentLocation::create();
    request->company = company;
    request->unitnumber = unitNo;
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = call("fetchEquipmentLocationForUnitNo:company:completion:", "GetEquipmentLocation",
                             "Company :" + company + " | Unit NO. :" + unitNo + " | Employee No.: " + request->employeeNo,
                             3110);
    // A reply without a location is neither traced nor recorded.
    d.traceSuccess = false;
    d.failureEventText = "API Failed: GetEquipmentLocation with error API Error:";
    auto self = shared_from_this();
    Steps<GetEquipmentLocation> steps;
    steps.success = [self, d, company, unitNo, completion](GetEquipmentLocation& r) {
        if (!r.dictLocation.isDictionary() || r.dictLocation.empty()) {
            if (completion) completion(Value());
            return;
        }
        self->traceCall(d.selector, d.successSeverity, d.line, "", "", d.successKind, d.cause("SUCCESS"));
        self->recordEvent("API Success: GetEquipmentLocation");
        EquipmentsCoreDataHelper::saveEquipmentLocationDetails(r.dictLocation, company, unitNo);
        if (completion) completion(r.dictLocation);
    };
    run(self, request, d, std::move(steps));
}

void ServiceCalls::getCustomerContactDetails(const std::string& so, const std::string& businessId,
                                             Completion completion) {
    auto request = GetCustomerContactDetails::create();
    request->so = so;
    request->bpid = businessId;
    request->company = credential("company");
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        call("getCustomerContactDetails:businessId:completion:", "GetCustomerContactDetails",
             "Company : " + request->company + " | SO : " + so + " | BPID : " + businessId +
                 " | EmployeeNo: " + request->employeeNo,
             3120),
        answer(&GetCustomerContactDetails::arrResponse, std::move(completion)));
}

void ServiceCalls::getCountDetails(const std::string&, const std::string&, Completion) {}

void ServiceCalls::getEquipmentDetails(const std::string& unitNo, const std::string& company, const std::string& so,
                                       std::int32_t sos, Completion completion) {
    auto request = GetEquipmentDetails::create();
    request->unitnumber = unitNo;
    request->company = company;
    request->so = so;
    request->sos = sos;
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        call("getEquipmentDetails:forCompany:so:sos:completion:", "GetEquipmentDetails",
             "Unit Number: " + unitNo + " | Company : " + company + " |SO : " + so + " | SOS: " + decimal(sos) +
                 " | EmployeeNo: " + request->employeeNo,
             3130),
        answer(&GetEquipmentDetails::dictResponse, std::move(completion)));
}

void ServiceCalls::getAlarmCodes(const std::string& company, const std::string& so, const std::string& sos,
                                 Completion completion) {
    auto request = AlarmCodes::create();
    request->company = company;
    request->so = so;
    request->sos = sos;
    request->employeeNo = emp("EmployeeNo");
    run(shared_from_this(), request,
        call("getAlarmCodes:so:sos:completion:", "AlarmCodes",
             "Company: " + company + " | SO : " + so + " |SOS : " + sos + " | Employee No: " + request->employeeNo,
             3140),
        answer(&AlarmCodes::responseData, std::move(completion)));
}

// ===== Order-creation look-ups =====

void ServiceCalls::getLOBListwithSearchText(const std::string& searchText, const std::string& company,
                                            const std::string& employeeNo, Completion completion) {
    auto request = GetLineOfBusinesses::create();
    request->employeeNo = employeeNo;
    request->company = company;
    request->searchText = searchText;
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = creationLookup("getLOBListwithSearchText:forCompany:employeeNo:completion:",
                                       "GetLineOfBusinesses",
                                       "Emplyee No: " + employeeNo + " | Company: " + company +
                                           " | Search Text: " + searchText,
                                       false, false, 3210);
    // Its END trace carries the transport's error object, which a fault does not have.
    d.errorOnEnd = false;
    Steps<GetLineOfBusinesses> steps = answer(&GetLineOfBusinesses::arrResponse, completion);
    // The list always starts with an empty choice.
    steps.success = [completion](GetLineOfBusinesses& r) {
        Value::List lines{Value::dictionary({{"LineOfBusinessCode", Value("")}, {"LineOfBusinessDesc", Value("")}})};
        if (const auto* received = r.arrResponse.listPtr()) lines.insert(lines.end(), received->begin(), received->end());
        r.arrResponse = Value(std::move(lines));
        if (completion) completion(r.arrResponse);
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

void ServiceCalls::getEquipmentDetailForAutoSuggest(const std::string& searchText, const std::string& customer,
                                                    std::int32_t isLookup, std::int32_t index, std::int32_t pageSize,
                                                    std::int32_t isNew, Completion completion) {
    auto request = GetCustomerEquipmentDetails::create();
    request->employeeNo = emp("EmployeeNo");
    request->company = emp("Company");
    request->customer = customer;
    request->searchtext = searchText;
    request->isLookup = isLookup;
    request->index = index;
    request->pageSize = pageSize;
    request->isAddEquipment = isNew;
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = creationLookup(
        "getEquipmentDetailForAutoSuggest:forCustomer:isLookup:index:pageSize:isNew:completion:",
        "GetCustomerEquipmentDetails",
        "Employee: " + request->employeeNo + " | Company : " + request->company + " | Search Text : " + searchText +
            " | isLookup: " + decimal(isLookup) + " | Index: " + decimal(index) + " | PageSize: " + decimal(pageSize) +
            " | Customer: " + customer + " ",
        true, true, 3220);
    d.endSeverity = "HIGH";
    run(shared_from_this(), request, std::move(d),
        answer(&GetCustomerEquipmentDetails::arrResponse, std::move(completion)));
}

void ServiceCalls::getEquipmentsOnAutoSuggest(const std::string&, const std::string& searchText,
                                              const std::string& customer, const std::string& user,
                                              std::int32_t noOfRecords, const std::string& unitNo,
                                              const std::string& serialNo, const std::string& custMachineCode,
                                              const std::string& configurationCode, std::int32_t pageIndex,
                                              std::int32_t pageSize, Completion completion) {
    auto request = GetEquipments::create();
    request->company = emp("Company");
    request->customer = customer;
    request->searchtext = searchText;
    // The signed-in technician searches, whoever the caller names.
    request->user = emp("EmployeeNo");
    request->noOfrecords = noOfRecords;
    request->unitNo = unitNo;
    request->serialNo = serialNo;
    request->custMachineCode = custMachineCode;
    request->ConfigurationCode = configurationCode;
    request->pageIndex = pageIndex;
    request->pageSize = pageSize;
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = creationLookup(
        "getEquipmentsOnAutoSuggest:withSearchText:forCustomer:forUser:NoOfRecords:unitNo:serialNo:custMachineCode:"
        "ConfigurationCode:pageIndex:pageSize:completion:",
        "GetEquipments",
        "Company : " + request->company + " | Search Text : " + searchText + " | customer: " + customer +
            " | user: " + user + " | unitNo: " + unitNo + " | serialNo: " + serialNo + " ",
        true, true, 3230);
    d.endSeverity = "HIGH";
    run(shared_from_this(), request, std::move(d), answer(&GetEquipments::arrResponse, std::move(completion)));
}

void ServiceCalls::getModelDetailForAutoSuggest(const std::string& searchText, const std::string& employeeNo,
                                                const std::string& company, const std::string& numberOfRecord,
                                                Completion completion) {
    auto request = GetModelsForAutoSuggest::create();
    request->employeeNo = employeeNo;
    request->company = company;
    request->numberOfRecord = numberOfRecord;
    request->searchtext = searchText;
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = creationLookup("getModelDetailForAutoSuggest:forEmployee:withCompany:numberOfRecord:completion:",
                                       "GetModelsForAutoSuggest",
                                       "Employee: " + employeeNo + " | Company : " + company + " | Search Text : " +
                                           searchText + " | NumberOfRecord: " + numberOfRecord + " ",
                                       true, true, 3240);
    d.endSeverity = "HIGH";
    run(shared_from_this(), request, std::move(d),
        answer(&GetModelsForAutoSuggest::arrResponse, std::move(completion)));
}

void ServiceCalls::getCustomerForAutoSuggest(const std::string& searchText, std::int32_t isLookup, std::int32_t index,
                                             std::int32_t pageSize, Completion completion) {
    auto request = GetCustomers::create();
    request->employeeNo = emp("EmployeeNo");
    request->company = emp("Company");
    request->searchtext = searchText;
    request->isLookup = isLookup;
    request->index = index;
    request->pageSize = pageSize;
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        creationLookup("getCustomerForAutoSuggest:isLookup:index:pageSize:completion:", "GetCustomers",
                       "Employee: " + request->employeeNo + " | Company : " + request->company +
                           " | Search Text : " + searchText + " | isLookup: " + decimal(isLookup) +
                           " | Index: " + decimal(index) + " | PageSize: " + decimal(pageSize) + " ",
                       true, true, 3250),
        answer(&GetCustomers::arrResponse, std::move(completion)));
}

void ServiceCalls::getDefaultServiceOrderDetails(Completion completion) {
    auto request = GetSODefaultParameters::create();
    request->company = emp("Company");
    request->serviceCenter = emp("ServiceCenter");
    request->employeeNo = emp("EmployeeNo");
    request->dataLanguage = emp("ERPDataLang");
    run(shared_from_this(), request,
        creationLookup("getDefaultServiceOrderDetails:", "GetSODefaultParameters",
                       "Employee: " + request->employeeNo + " | Company : " + request->company +
                           " | Service Center : " + request->serviceCenter + " ",
                       true, true, 3260),
        answer(&GetSODefaultParameters::responseDict, std::move(completion)));
}

void ServiceCalls::getJobCodeForAutoSuggest(const std::string& searchText, Completion completion) {
    auto request = codeLookup<GetJobCodes>(searchText);
    run(shared_from_this(), request,
        creationLookup("getJobCodeForAutoSuggest:completion:", "GetJobCodes",
                       codeLookupSummary(request->company, request->employeeNo, searchText), true, true, 3270),
        answer(&GetJobCodes::arrResponse, std::move(completion), AfterFailure::NotCalled));
}

void ServiceCalls::getServiceTypeForAutoSuggest(const std::string& searchText, Completion completion) {
    auto request = codeLookup<GetServiceTypes>(searchText);
    run(shared_from_this(), request,
        creationLookup("getServiceTypeForAutoSuggest:completion:", "GetServiceTypes",
                       codeLookupSummary(request->company, request->employeeNo, searchText), true, false, 3280),
        answer(&GetServiceTypes::arrResponse, std::move(completion), AfterFailure::NotCalled));
}

void ServiceCalls::getWarrantiesForAutoSuggest(const std::string& searchText, const std::string& noOfRecords,
                                               const std::string& showAll, const std::string& so,
                                               const std::string& segment, const std::string& unitNo,
                                               const std::string& segType, Completion completion) {
    auto request = codeLookup<GetSegmentDetailsForAutoSuggest>(searchText);
    request->NoOfRecords = noOfRecords;
    request->showAll = showAll;
    request->serviceOrderNo = so;
    request->segmentNo = segment;
    request->unitNo = unitNo;
    request->segmentType = segType;
    run(shared_from_this(), request,
        creationLookup("getWarrantiesForAutoSuggest:withNoOfrecords:withshowall:withSO:withSegment:withUnitNo:"
                       "withsegType:completion:",
                       "GetSegmentDetailsForAutoSuggest",
                       codeLookupSummary(request->company, request->employeeNo, searchText), false, true, 3290),
        answer(&GetSegmentDetailsForAutoSuggest::arrResponse, std::move(completion), AfterFailure::NotCalled));
}

void ServiceCalls::getOEMForAutoSuggest(const std::string& searchText, const std::string& noOfRecords,
                                        Completion completion) {
    auto request = codeLookup<GetOEMForAutoSuggest>(searchText);
    request->NoOfRecords = noOfRecords;
    run(shared_from_this(), request,
        creationLookup("getOEMForAutoSuggest:withNoOfrecords:completion:", "GetOEMForAutoSuggest",
                       codeLookupSummary(request->company, request->employeeNo, searchText), false, true, 3300),
        answer(&GetOEMForAutoSuggest::arrResponse, std::move(completion), AfterFailure::NotCalled));
}

void ServiceCalls::getSOSegments(const std::string& so, Completion completion) {
    auto request = GetServiceOrderSegments::create();
    request->employeeNo = emp("EmployeeNo");
    request->companyNo = emp("Company");
    request->serviceOrder = so;
    run(shared_from_this(), request,
        creationLookup("getSOSegments:completion:", "GetServiceOrderSegments",
                       "Company : " + request->companyNo + " | Employee No : " + request->employeeNo +
                           " | ServiceOrder : " + so,
                       false, true, 3310),
        answer(&GetServiceOrderSegments::arrResponse, std::move(completion), AfterFailure::NotCalled));
}

void ServiceCalls::getJobGroupForAutoSuggest(const std::string& searchText, std::int32_t byModel,
                                             const std::string& model, const std::string& manufacturer,
                                             Completion completion) {
    auto request = codeLookup<GetJobGroups>(searchText);
    request->model = model;
    request->byModel = byModel;
    request->manufacturer = manufacturer;
    run(shared_from_this(), request,
        creationLookup("getJobGroupForAutoSuggest:byModel:model:manufacturer:completion:", "GetJobGroups",
                       "Company : " + request->company + " | byModel : " + decimal(byModel) + " | Employee No : " +
                           request->employeeNo + " | Search text : " + searchText + " | Manufacturer: " +
                           manufacturer + " | Model: " + model,
                       true, true, 3320),
        answer(&GetJobGroups::arrResponse, std::move(completion), AfterFailure::NotCalled));
}

void ServiceCalls::getWorkAddressForAutoSuggest(const std::string& searchText, std::int32_t,
                                                const std::string& businessPartnerID, std::int32_t isLookUp,
                                                Completion completion) {
    auto request = codeLookup<GetBusinessPartnerAddress>(searchText);
    request->isLookup = isLookUp;
    request->businessPartnerID = businessPartnerID;
    CallDescription d = creationLookup(
        "getWorkAddressForAutoSuggest:bpType:businessPartnerID:isLookUp:completion:", "GetBusinessPartnerAddress",
        "Company : " + request->company + " | isLookup : " + decimal(isLookUp) + " | Employee No : " +
            request->employeeNo + " | Search text : " + searchText + " | BusinessPartnerID: " + businessPartnerID,
        true, true, 3330);
    d.successSeverity = "MEDIUM";
    run(shared_from_this(), request, std::move(d),
        answer(&GetBusinessPartnerAddress::arrResponse, std::move(completion), AfterFailure::NotCalled));
}

// ===== Equipment service history =====

void ServiceCalls::getServiceOrdersHistory(Delegate delegate, std::int64_t pageIndex, const Value& query) {
    delegate1 = std::move(delegate);
    auto request = GetEquipmentLinkedServiceOrder::create();
    request->unitNumber = query["UnitNumber"].stringValue();
    request->pagestart = decimal(pageIndex);
    request->rowcount = "20";
    request->sortby = "OrderDate";
    request->sortdirection = "DESC";
    request->customercode = query["customercode"].stringValue();
    request->ordernumber = query["ordernumber"].stringValue();
    request->orderdate = query["orderdate"].stringValue();
    request->status = query["status"].stringValue();
    request->companylist = query["Company"].stringValue();
    request->employeeNo = emp("EmployeeNo");
    request->empobj = employeeContract();
    run(shared_from_this(), request,
        callWithEvents("getServiceOrdersHistory:withpageindex:withDictionary:", "GetEquipmentLinkedServiceOrder",
                       "Company : " + request->companylist + " | Order Number : " + request->ordernumber +
                           " | Order Date : " + request->orderdate + " | Status : " + request->status +
                           " | | Unit Number : " + request->unitNumber + " | EmployeeNo : " + request->employeeNo,
                       3410),
        tellOnSuccess<GetEquipmentLinkedServiceOrder>(
            shared_from_this(), [](ServiceCallsDelegate& s, GetEquipmentLinkedServiceOrder& r) {
                s.getServiceOrdersHistorySuccess(r.ordersarray);
            }));
}

void ServiceCalls::searchServiceOrdersHistory(Delegate delegate, std::int64_t pageIndex, const Value& query) {
    delegate1 = std::move(delegate);
    auto request = SearchEquipmentLinkedServiceOrders::create();
    request->unitNumber = query["UnitNumber"].stringValue();
    request->pagestart = decimal(pageIndex);
    request->rowcount = "20";
    request->ordernumber = query["ordernumber"].stringValue();
    request->company = emp("Company");
    request->fromdate = query["fromdate"].stringValue();
    request->todate = query["todate"].stringValue();
    request->employeeNo = emp("EmployeeNo");
    request->empobj = employeeContract();
    auto self = shared_from_this();
    Steps<SearchEquipmentLinkedServiceOrders> steps = tellOnSuccess<SearchEquipmentLinkedServiceOrders>(
        self, [](ServiceCallsDelegate& s, SearchEquipmentLinkedServiceOrders& r) {
            s.getServiceOrdersHistorySuccess(r.ordersarray);
        });
    steps.failure = [self](SearchEquipmentLinkedServiceOrders&, const std::string&) {
        self->tell([](ServiceCallsDelegate& s) { s.createFilterButton(); });
    };
    run(self, request,
        callWithEvents("searchServiceOrdersHistory:withpageindex:withDictionary:", "SearchEquipmentLinkedServiceOrders",
                       "Company : " + request->company + " | Order Number : " + request->ordernumber +
                           " | From Date : " + request->fromdate + " | TO Date : " + request->todate +
                           " | Unit Number : " + request->unitNumber + " | EmployeeNo : " + request->employeeNo,
                       3420),
        std::move(steps));
}

}  // namespace corvanta
