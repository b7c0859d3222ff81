#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Order-list requests of the order service ("ServiceManager/ServiceOrderService.svc", IServiceOrder).

// One page of the technician's assigned order segments under the order filter.
class GetPagedAssignedSO final : public SoapRequest<GetPagedAssignedSO> {
public:
    std::string empobj;  // employee data-contract fragment
    std::string company, serviceCenter;
    std::string orderdate, orderEndDate;  // "dd-MMM-yyyy"; empty: no bound (sent nil)
    std::string action;                   // status codes, comma separated
    std::string pageIndex, pageSize, orderBy, searchKey;
    platform::Value ordersarray;  // result: list of order rows

    static const SoapDeclaration<GetPagedAssignedSO>& declaration();
    std::string soapBody() override;
    // "dd-MMM-yyyy" as "yyyy-MM-dd'T'00:00:00"; "" when it does not read.
    static std::string backOfficeDate(const std::string& filterDate);
};

// The order segments whose release or assignment failed.
class GetOrdersForSOSRetry final : public SoapRequest<GetOrdersForSOSRetry> {
public:
    std::string empObj;  // employee data-contract fragment
    std::string company, servicecenter;
    platform::Value arrResponse;  // result: list of order rows

    static const SoapDeclaration<GetOrdersForSOSRetry>& declaration();
};

// Releases one order segment of the retry list.
class ReleaseOrderSegments final : public SoapRequest<ReleaseOrderSegments> {
public:
    std::string employeeNo, company, cultureID;
    std::string serviceOrder;  // order data-contract fragment
    std::string empObj;        // employee data-contract fragment
    platform::Value responseDict;  // result: dictionary

    static const SoapDeclaration<ReleaseOrderSegments>& declaration();
};

// Assigns one order segment of the retry list to the signed-in technician.
class AssignServiceOrderSegment final : public SoapRequest<AssignServiceOrderSegment> {
public:
    std::string empObj;           // employee data-contract fragment
    std::string serviceOrderObj;  // order data-contract fragment
    platform::Value responseDict;  // result: dictionary

    static const SoapDeclaration<AssignServiceOrderSegment>& declaration();
};

// One order segment's full record, keyed by order, segment, planned times, company and
// service centre. Reading it also sets the app's tempnotificationarray (null when none came).
class GetServiceOrder final : public SoapRequest<GetServiceOrder> {
public:
    std::string empobj;  // employee data-contract fragment
    std::string sonumber, sosnumber, startTime, endTime, company, serviceCenter;
    platform::Value dict_response;  // result: dictionary (empty when the reply held no order)

    static const SoapDeclaration<GetServiceOrder>& declaration();
    platform::Value parseXMLData() override;
};

// The same record with the planned times given in UTC.
class GetServiceOrderByUTC final : public SoapRequest<GetServiceOrderByUTC> {
public:
    std::string empObj;  // employee data-contract fragment
    std::string sonumber, sosnumber, startTime, endTime, company, serviceCenter;
    platform::Value dict_response;  // result: dictionary

    static const SoapDeclaration<GetServiceOrderByUTC>& declaration();
    platform::Value parseXMLData() override;
};

}  // namespace corvanta
