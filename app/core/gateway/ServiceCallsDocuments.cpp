// The gateway's document, text and order-editing calls: segment and equipment texts, file
// lists, the grid layout, release and assign retries, order creation, segment details and unit
// changes, service quotes and video calls.

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/soap/CommunicationRequests.h"
#include "app/core/soap/ServiceOrderRequests.h"
#include "app/core/soap/TextRequests.h"
#include "app/core/support/LocalizeManager.h"
#include "app/documents/DocumentRequests.h"
#include "app/equipment/EquipmentScreenRequests.h"
#include "app/orders/OrderCreationRequests.h"
#include "app/orders/OrderListRequests.h"
#include "app/orders/SegmentGridRequests.h"
#include "app/orders/SegmentTextRequests.h"
#include "app/reports/ServiceQuoteRequests.h"
#include "app/reports/VideoChatRequests.h"

namespace corvanta {

using namespace gateway;
using platform::Value;

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

CallDescription noAlert(CallDescription d) {
    d.alert = AlertKind::None;
    return d;
}

}  // namespace

// ===== Segment and equipment texts =====

void ServiceCalls::getSegmentText(Delegate delegate, const std::string& serviceOrderNo, const std::string& segmentNo,
                                  std::int32_t serviceTextType, const std::string& language) {
    delegate1 = std::move(delegate);
    auto request = GetText::create();
    request->order = contract(Value::dictionary({{"EmployeeNo", Value(emp("EmployeeNo"))},
                                                 {"Language", Value(language)},
                                                 {"SONo", Value(serviceOrderNo)},
                                                 {"SOSegmentNo", Value(segmentNo)}}));
    request->companyNo = emp("Company");
    request->employeeNo = emp("EmployeeNo");
    request->serviceTextType = serviceTextType;
    auto self = shared_from_this();
    Steps<GetText> steps = tellOnSuccess<GetText>(
        self, [](ServiceCallsDelegate& s, GetText& r) { s.getSegmentSuccesswithResponse(r.dict_response); });
    steps.failure = [self](GetText&, const std::string&) {
        self->tell([](ServiceCallsDelegate& s) { s.getSegmentFailed(); });
    };
    run(self, request,
        callWithEvents("getSegmentText:withServiceOrderNo:withSegmentNo:withserviceTextType:forLanguage:", "GetText",
                       "Company : " + request->companyNo + " | Order : " + request->order +
                           " | EmployeeNo: " + request->employeeNo,
                       4010),
        std::move(steps));
}

void ServiceCalls::setSegmentText(Delegate delegate, const Value& texts) {
    delegate1 = std::move(delegate);
    auto request = SetText::create();
    // A text missing from the dictionary goes as an empty text.
    request->text = SetText::textFragment(texts);
    request->companyNo = emp("Company");
    request->employeeNo = emp("EmployeeNo");
    run(shared_from_this(), request,
        callWithEvents("setSegmentText:withdict:", "SetText",
                       "Company : " + request->companyNo + " | Text : " + request->text, 4020),
        tellOnSuccess<SetText>(shared_from_this(), [](ServiceCallsDelegate& s, SetText& r) {
            s.setSegemntSuccesswithstring(r.stringresponse);
        }));
}

void ServiceCalls::getEquipmentText(Delegate delegate, const std::string& unitNo, const std::string& cultureID) {
    delegate1 = std::move(delegate);
    auto request = GetEquipmentText::create();
    request->company = emp("Company");
    request->employeeNo = emp("EmployeeNo");
    request->unitNo = unitNo;
    request->cultureID = cultureID;
    CallDescription d = callWithEvents("getEquipmentText:withUnitNo:withCultureID:", "GetEquipmentText", "", 4030);
    d.endText = "END : GetText API";
    d.successText = "SUCCESS : GetText API";
    d.failureEventText = "API Failed: GetText with error API Error:";
    d.alert = AlertKind::None;  // shown below, and only with something to show
    auto self = shared_from_this();
    Steps<GetEquipmentText> steps = tellOnSuccess<GetEquipmentText>(self, [](ServiceCallsDelegate& s, GetEquipmentText& r) {
        s.getEquipmentTextSuccesswithResponse(r.stringresponse);
    });
    steps.failure = [self](GetEquipmentText&, const std::string& error) {
        if (!error.empty()) self->showerroralertmessage(error);
        self->tell([](ServiceCallsDelegate& s) { s.getEquipmentTextFailed(); });
    };
    run(self, request, std::move(d), std::move(steps));
}

// ===== Files =====

namespace {

std::shared_ptr<GetAllFiles> fileList(const std::string& so, const std::string& sos, const std::string& company,
                                      const std::string& fileType) {
    auto request = GetAllFiles::create();
    request->company = company;
    request->serviceOrder = so;
    request->segNo = sos;
    request->fileType = fileType;
    request->employeeNo = emp("EmployeeNo");
    return request;
}

// The list goes to the screen after a failure too (null then), so it can fall back to its own.
Steps<GetAllFiles> handFiles(const std::shared_ptr<ServiceCalls>& self, const std::string& fileType) {
    Steps<GetAllFiles> steps;
    steps.success = [self, fileType](GetAllFiles& r) {
        self->tell([&](ServiceCallsDelegate& s) { s.getFilesSuccess(r.array_response, fileType); });
    };
    steps.failure = [success = steps.success](GetAllFiles& r, const std::string&) { success(r); };
    return steps;
}

}  // namespace

void ServiceCalls::getAllFiles(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                               const std::string& unitnumber, const std::string& company,
                               const std::string& fileType) {
    delegate1 = std::move(delegate);
    auto request = fileList(sonumber, sosnumber, company, fileType);
    request->unitnumber = unitnumber;
    CallDescription d = callWithEvents("getAllFiles:withsonumber:withsosnumber:withunitnumber:withcompany:withFileType:",
                                       "GetAllFiles",
                                       "Company : " + company + " | SO : " + sonumber +
                                           " | SOS : " + sosnumber + " | File Type : " + fileType + " | Unit No.: " +
                                           unitnumber + " | EmployeeNo: " + request->employeeNo,
                                       4110);
    d.endSeverity = "MEDIUM";
    d.alert = AlertKind::New;
    run(shared_from_this(), request, std::move(d), handFiles(shared_from_this(), fileType));
}

void ServiceCalls::getAllFiles(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                               const std::string& company, const std::string& fileType) {
    delegate1 = std::move(delegate);
    auto request = fileList(sonumber, sosnumber, company, fileType);
    CallDescription d = noAlert(call("getAllFiles:withsonumber:withsosnumber:withcompany:withFileType:", "GetAllFiles",
                                     "Company : " + company + " | Service Order : " + sonumber + " | SOS : " +
                                         sosnumber + " | File Type : " + fileType +
                                         " | EmployeeNo : " + request->employeeNo,
                                     4120));
    d.ignoresError = true;
    run(shared_from_this(), request, std::move(d), handFiles(shared_from_this(), fileType));
}

void ServiceCalls::saveAllFiles(Delegate delegate, const std::string& files, const std::string& fileType) {
    delegate1 = std::move(delegate);
    auto request = SaveAllFiles::create();
    request->files = files;
    CallDescription d = noAlert(call("saveAllFiles:withFiles:withFileType:", "SaveAllFiles", "Files : " + files, 4130));
    d.endSeverity = "MEDIUM";
    auto self = shared_from_this();
    Steps<SaveAllFiles> steps;
    steps.success = [self, fileType](SaveAllFiles& r) {
        self->tell([&](ServiceCallsDelegate& s) { s.saveAllFilesResponse(r.stringresponse, true, fileType); });
    };
    steps.failure = [self, fileType](SaveAllFiles&, const std::string& error) {
        self->tell([&](ServiceCallsDelegate& s) { s.saveAllFilesResponse(error, false, fileType); });
    };
    run(self, request, std::move(d), std::move(steps));
}

// ===== Segment-grid column layout =====

void ServiceCalls::getSegmentGridColumnOrderMobile(Delegate delegate, const std::string& employeeNo) {
    delegate1 = std::move(delegate);
    auto request = GetSegmentGridColumnOrderMobile::create();
    request->company = emp("Company");
    request->employeeNo = employeeNo;
    CallDescription d = callWithEvents("getSegmentGridColumnOrderMobile:withemployeeNo:", "GetSegmentGridColumnOrderMobile",
                                       "Company : " + request->company + " | EmployeeNo : " + employeeNo, 4210);
    d.failureEventText = "API Failed:GetSegmentGridColumnOrderMobile with error API Error:";
    run(shared_from_this(), request, std::move(d),
        tellOnSuccess<GetSegmentGridColumnOrderMobile>(
            shared_from_this(), [](ServiceCallsDelegate& s, GetSegmentGridColumnOrderMobile& r) {
                s.getSegmentGridColumnOrderMobileSuccess(r.Segmentgridcolumnarray);
            }));
}

void ServiceCalls::SaveSegmentGridColumnOrderMobileResult(Delegate delegate, const std::string& employeeNo,
                                                          const Value::List& gridColumns) {
    delegate1 = std::move(delegate);
    auto request = SaveSegmentGridColumnOrderMobile::create();
    request->gridColumnsData = SaveSegmentGridColumnOrderMobile::gridColumns(gridColumns);
    request->company = emp("Company");
    request->employeeNo = employeeNo;
    CallDescription d =
        callWithEvents("SaveSegmentGridColumnOrderMobileResult:withemployeeNo:andGridColumns:",
                       "SaveSegmentGridColumnOrderMobile",
                       "Company : " + request->company + " | EmployeeNo : " + employeeNo, 4220);
    d.failureEventText = "API Failed:SaveSegmentGridColumnOrderMobile with error API Error:";
    run(shared_from_this(), request, std::move(d),
        tellOnSuccess<SaveSegmentGridColumnOrderMobile>(
            shared_from_this(), [](ServiceCallsDelegate& s, SaveSegmentGridColumnOrderMobile& r) {
                s.saveSegmentGridColumnOrderSuccess(r.stringresponse);
            }));
}

// ===== Release and assign retries: the screen reads the outcome itself =====

void ServiceCalls::getReleasedOrderSegment(Delegate delegate, const Value& serviceOrder) {
    delegate1 = std::move(delegate);
    auto request = ReleaseOrderSegments::create();
    request->company = emp("Company");
    request->employeeNo = emp("EmployeeNo");
    request->cultureID = emp("CultureID");
    request->serviceOrder = contract(serviceOrder);
    request->empObj = employeeContract();
    CallDescription d = noAlert(call("getReleasedOrderSegment:serviceOrder:", "ReleaseOrderSegments",
                                     "Company : " + request->company + " | CultureID : " + request->cultureID +
                                         " | Employee No : " + request->employeeNo,
                                     4310));
    d.endSeverity = "MEDIUM";
    auto self = shared_from_this();
    Steps<ReleaseOrderSegments> steps;
    steps.success = [self](ReleaseOrderSegments& r) {
        self->tell([&](ServiceCallsDelegate& s) { s.getReleasedOrderSegmentSuccess(r.responseDict, std::nullopt); });
    };
    steps.failure = [self](ReleaseOrderSegments&, const std::string& error) {
        self->tell([&](ServiceCallsDelegate& s) { s.getReleasedOrderSegmentSuccess(Value(), error); });
    };
    run(self, request, std::move(d), std::move(steps));
}

void ServiceCalls::getAssignedServiceOrderSegment(Delegate delegate, const Value& serviceOrder) {
    delegate1 = std::move(delegate);
    auto request = AssignServiceOrderSegment::create();
    request->serviceOrderObj = contract(serviceOrder);
    request->empObj = employeeContract();
    CallDescription d =
        noAlert(call("getAssignedServiceOrderSegment:serviceOrder:", "AssignServiceOrderSegment", "", 4320));
    d.endSeverity = "MEDIUM";
    auto self = shared_from_this();
    Steps<AssignServiceOrderSegment> steps;
    steps.success = [self](AssignServiceOrderSegment& r) {
        self->tell([&](ServiceCallsDelegate& s) { s.getAssignedOrderSegmentSuccess(r.responseDict, std::nullopt); });
    };
    steps.failure = [self](AssignServiceOrderSegment&, const std::string& error) {
        self->tell([&](ServiceCallsDelegate& s) { s.getAssignedOrderSegmentSuccess(Value(), error); });
    };
    run(self, request, std::move(d), std::move(steps));
}

// ===== Order creation, segment details, unit change =====

void ServiceCalls::createNewServiceOrderAndSegmentwithSO(
    const Value& serviceOrder,
    std::function<void(const std::optional<std::string>& error, const Value& result)> completion) {
    auto request = CreateNewServiceOrder::create();
    Value employee(AppDelegate::shared()->emp->dict());
    employee.erase("EmployeeImage");
    request->empObj = contract(employee);
    request->serviceOrderObj = contract(serviceOrder);
    // The caller shows every alert of an order creation.
    CallDescription d = noAlert(call("createNewServiceOrderAndSegmentwithSO:completion:", "CreateNewServiceOrder",
                                     "Employee object & service order object", 4410));
    d.beginSeverity = d.successSeverity = d.endSeverity = "MEDIUM";
    d.beginText = "BEGIN: CreateNewServiceOrder API";
    d.endText = "END: CreateNewServiceOrder API";
    d.successText = "SUCCESS: CreateNewServiceOrder API";
    Steps<CreateNewServiceOrder> steps;
    steps.success = [completion](CreateNewServiceOrder& r) {
        if (completion) completion(std::nullopt, r.responseDict);
    };
    steps.failure = [completion](CreateNewServiceOrder&, const std::string& error) {
        if (completion) completion(error, Value());
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

void ServiceCalls::UpdateSegmentDetails(Delegate delegate, const std::string& orderNo, const std::string& segNo,
                                        const std::string& segType, const std::string& chgDept,
                                        const std::string& serviceType, const std::string& warrantyCode,
                                        const std::string& oem, const std::string& drovanePAPIKey,
                                        const std::string& customerPO) {
    delegate1 = std::move(delegate);
    auto request = corvanta::UpdateSegmentDetails::create();
    request->employeeNo = emp("EmployeeNo");
    request->company = emp("Company");
    request->orderNo = orderNo;
    request->segmentNo = segNo;
    request->segmentType = segType;
    request->chargeableDepartment = chgDept;
    request->serviceType = serviceType;
    request->warrantyCode = warrantyCode;
    request->OEM = oem;
    request->DrovanePAPIKey = drovanePAPIKey;
    request->customerPO = customerPO;
    CallDescription d = noAlert(callWithEvents(
        "UpdateSegmentDetails:orderNo:withSegNo:withSetType:withChgDept:withServiceType:withWarrantyCode:withOEM:"
        "withDrovanePAPIKey:withCustomerPO:",
        "UpdateSegmentDetails",
        "Company : " + request->company + " | Employee No : " + request->employeeNo + " | SegmentNo : " + segNo, 4420));
    d.endSeverity = "MEDIUM";
    using Request = corvanta::UpdateSegmentDetails;
    Steps<Request> steps = tellOnSuccess<Request>(
        shared_from_this(), [](ServiceCallsDelegate& s, Request& r) { s.getUpdateSegmentSuccess(r.stringresponse); });
    steps.failure = [](Request&, const std::string& error) {
        std::string title = L("Information");
        if (error != L("GenericBDEError") && error == L("networkerror")) title = L("ATError");
        Common::showAlert(title, error, L("AlertButtonTitle1"), "", 1001);
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

void ServiceCalls::ChangeServiceOrder(Delegate delegate, const std::string&, const std::string&,
                                      const std::string& changeUnitnoSOheader, const std::string& serviceOrderNo,
                                      const std::string& serviceOrderSegNo, const std::string& customerCode,
                                      const std::string& unitNo, const std::string& modelNo,
                                      const std::string& serialNo) {
    delegate1 = std::move(delegate);
    auto request = ChangeUnitNumber::create();
    request->employeeNo = emp("EmployeeNo");
    request->company = emp("Company");
    request->cultureID = emp("CultureID");
    request->ChangeUnitOnSOHeader = changeUnitnoSOheader;
    request->serviceOrderNo = serviceOrderNo;
    request->serviceOrderSegmentNo = serviceOrderSegNo;
    request->customerCode = customerCode;
    request->unitNo = unitNo;
    request->modelNo = modelNo;
    request->serialNo = serialNo;
    request->empObj = employeeContract();
    CallDescription d = noAlert(callWithEvents(
        "ChangeServiceOrder:employee:cultureID:changeUnitnoSOheader:serviceOrderNo:serviceOrderSegNo:customerCode:"
        "unitNo:modelNo:serialNo:",
        "ChangeServiceOrder",
        "Company : " + request->company + " | Employee : " + request->employeeNo + " | Culture ID : " +
            request->cultureID,
        4430));
    Steps<ChangeUnitNumber> steps = tellOnSuccess<ChangeUnitNumber>(
        shared_from_this(), [](ServiceCallsDelegate& s, ChangeUnitNumber& r) { s.getChangeUnitNumberSuccess(r.stringresponse); });
    steps.failure = [](ChangeUnitNumber&, const std::string& error) {
        if (error == "NORESPONSERECEIVED" || error == "GenericBDEError") {
            Common::showAlert(L("ATError"), L("GENERICBDEERROR"), L("AlertButtonTitle1"), "", 1001);
        } else {
            Common::showAlert(L("Information"), error, L("AlertButtonTitle1"), "", 1001);
        }
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

// ===== Service quotes =====

void ServiceCalls::getServiceQuoteSettings(Completion completion) {
    auto request = ServiceQuoteSettings::create();
    request->employeeNo = emp("EmployeeNo");
    request->company = emp("Company");
    request->ServiceCentre = emp("ServiceCenter");
    run(shared_from_this(), request,
        callWithEvents("getServiceQuoteSettings:", "ServiceQuoteSettings", "EmployeeNo: " + request->employeeNo, 4510),
        answer(&ServiceQuoteSettings::arrResponse, std::move(completion)));
}

void ServiceCalls::saveServiceQuoteRequestWithUnitDetails(const Value& unitDetails, const Value& customerDetails,
                                                          const std::string& mobileNos, const std::string& emailIds,
                                                          const Value& items, const std::string& notes,
                                                          const std::string& isEqExists, const Value& dictSO,
                                                          Completion completion) {
    auto request = SaveServiceQuoteRequest::create();
    request->empobj = employeeContract();
    request->unitObj = contract(unitDetails);
    request->customerObj = contract(customerDetails);
    request->mobileNos = mobileNos;
    request->emailIds = emailIds;
    request->notes = notes;
    request->isEqExists = isEqExists;
    request->items = contract(items);
    request->serviceorderobj = dictSO.isNull() ? std::string() : contract(dictSO);
    run(shared_from_this(), request,
        callWithEvents("saveServiceQuoteRequestWithUnitDetails:withCustomerDetails:mobileNos:emailIds:items:notes:"
                       "isEqExists:dictSO:completion:",
                       "SaveServiceQuoteRequest",
                       "MObile Number : " + mobileNos + " | Email ID : " + emailIds + " | Notes : " + notes +
                           " | IsEqExist : " + isEqExists + " | Items : " + request->items,
                       4520),
        answer(&SaveServiceQuoteRequest::arrResponse, std::move(completion)));
}

// ===== Video calls: no user events =====

void ServiceCalls::getHistoryForVideoChat(std::int64_t index, std::int64_t pageSize, Completion completion) {
    auto request = GetHistoryForVideoChat::create();
    request->employeecode = emp("EmployeeNo");
    request->index = std::to_string(index);
    request->pageSize = std::to_string(pageSize);
    request->company = emp("Company");
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = call("getHistoryForVideoChat:pageSize:completion:", "GetHistoryForVideoChat",
                             "Employee Code : " + request->employeecode, 4610);
    d.loader = false;
    run(shared_from_this(), request, std::move(d), answer(&GetHistoryForVideoChat::arrResponse, std::move(completion)));
}

void ServiceCalls::getUsersForVideoChatForServiceOrder(const std::string& so, const std::string& segment,
                                                       Completion completion) {
    auto request = GetUsersForVideoChat::create();
    request->employeecode = emp("EmployeeNo");
    request->company = credential("company");
    request->serviceCenter = credential("serviceCenterKey");
    request->foremanCode = emp("EmployeeForeman");
    request->so = so;
    request->sos = segment;
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d = call("getUsersForVideoChatForServiceOrder:segment:completion:", "GetUsersForVideoChat",
                             "Company : " + request->company + " | Service Center : " + request->serviceCenter +
                                 " | Employee Code : " + request->employeecode + " | Foreman Code : " +
                                 request->foremanCode + " | SO : " + so + " | SOS : " + segment,
                             4620);
    d.loader = false;
    run(shared_from_this(), request, std::move(d), answer(&GetUsersForVideoChat::arrResponse, std::move(completion)));
}

void ServiceCalls::searchUserForVideoChat(const std::string& searchText, Completion completion) {
    auto request = SearchUserForVideoChat::create();
    request->employeecode = emp("EmployeeNo");
    request->searchText = searchText;
    run(shared_from_this(), request,
        call("searchUserForVideoChat:completion:", "SearchUserForVideoChat",
             "Employee Code : " + request->employeecode + " | Search Text : " + searchText + " ", 4630),
        answer(&SearchUserForVideoChat::arrResponse, std::move(completion)));
}

void ServiceCalls::getAccessTokenForRoomNo(const std::string& roomNo, Completion completion) {
    auto request = GetATForEmployee::create();
    request->employeeCode = emp("EmployeeNo");
    request->roomNo = roomNo;
    // The caller decides what a missing token means to the user.
    run(shared_from_this(), request,
        noAlert(call("getAccessTokenForRoomNo:completion:", "GetATForEmployee",
                     "Employee Code : " + request->employeeCode + " | Room No.: " + roomNo + " ", 4640)),
        answer(&GetATForEmployee::dictResponse, std::move(completion)));
}

void ServiceCalls::connectUserForVideoChat(const std::string& toEmployeeCode, const std::string& toEmployeeName,
                                           const std::string& communicationID, const std::string& status,
                                           const std::string& serviceOrder, const std::string& segment,
                                           const std::string& startTime, const std::string& endTime,
                                           Completion completion) {
    auto request = ConnectUsers::create();
    request->fromEmployeeCode = emp("EmployeeNo");
    request->fromEmployeeName = emp("EmployeeName");
    request->toEmployeeCode = toEmployeeCode;
    request->toEmployeeName = toEmployeeName;
    request->communicationType = "video";
    request->callerDeviceInfo = "ios";
    request->communicationID = communicationID;
    request->status = status;
    request->company = credential("company");
    request->so = serviceOrder;
    request->sos = segment;
    request->startTime = startTime;
    request->endTime = endTime;
    request->serviceCenter = credential("serviceCenterKey");
    run(shared_from_this(), request,
        call("connectUserForVideoChat:toemployeename:communicationID:status:serviceOrder:segment:startTime:endTime:"
             "completion:",
             "ConnectUsers",
             "Company : " + request->company + " | Service Center : " + request->serviceCenter + " | SO : " +
                 serviceOrder + " |SOS : " + segment + " | From EmployeeCode : " + request->fromEmployeeCode +
                 " | From Employee Name: " + request->fromEmployeeName + " | To EmployeeCode :" + toEmployeeCode +
                 " | To EmployeeName: " + toEmployeeName + " |Status : " + status + " | Start time : " + startTime +
                 " | End time : " + endTime + " ",
             4650),
        answer(&ConnectUsers::dictResponse, std::move(completion)));
}

void ServiceCalls::disconnectUsersForVideoChat(const std::string& toEmployeeCode, const std::string& roomName,
                                               const std::string& communicationID, const std::string& status,
                                               const std::string& serviceOrder, const std::string& segment,
                                               const std::string& company, const std::string& serviceCenter,
                                               Completion completion) {
    auto request = DisconnectUsers::create();
    request->fromEmployeeCode = emp("EmployeeNo");
    request->toEmployeeCode = toEmployeeCode;
    request->roomName = roomName;
    request->communicationID = communicationID;
    request->status = status;
    request->so = serviceOrder;
    request->sos = segment;
    request->company = company;
    request->serviceCenter = serviceCenter;
    CallDescription d = call("disconnectUsersForVideoChat:roomName:communicationID:status:serviceOrder:segment:"
                             "company:serviceCenter:completion:",
                             "DisconnectUsers",
                             "Company : " + company + " | Service Center : " + serviceCenter + " | From Employee : " +
                                 request->fromEmployeeCode + " | To Employee : " + toEmployeeCode + " |SO : " +
                                 serviceOrder + " | SOS : " + segment + " | Status : " + status +
                                 " | Room No.: " + roomName + " | ",
                             4660);
    d.loader = false;
    d.background = true;
    Steps<DisconnectUsers> steps;
    steps.success = [completion](DisconnectUsers& r) {
        if (completion) completion(Value(r.disconnectResponse));
    };
    steps.failure = [completion](DisconnectUsers&, const std::string&) {
        if (completion) completion(Value());
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

}  // namespace corvanta
