#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the order service ("ServiceManager/ServiceOrderService.svc", IServiceOrder).

// One page of all orders of a service centre.
class GetPagedSOByServiceCenter final : public SoapRequest<GetPagedSOByServiceCenter> {
public:
    std::string empobj;  // employee data-contract fragment
    std::string company, serviceCenter, pageIndex, pageSize, orderBy, searchKey;
    platform::Value ordersarray;  // result: list of order records

    static const SoapDeclaration<GetPagedSOByServiceCenter>& declaration();
};

// One page of a chosen technician's orders (with all orders of the service centre when
// showAllOrders), for booking labor.
class GetPagedAssignedPlusAllOrderDetails final : public SoapRequest<GetPagedAssignedPlusAllOrderDetails> {
public:
    std::string empobj;  // employee data-contract fragment of that technician
    std::string company, serviceCenter, pageIndex, pageSize, orderBy, searchKey;
    bool showAllOrders = false;
    platform::Value ordersarray;  // result: list of order records

    static const SoapDeclaration<GetPagedAssignedPlusAllOrderDetails>& declaration();
};

// The two counts behind the bell: "UnactionedCount" and "ZvkUploadedCount".
class GetNotificationCount final : public SoapRequest<GetNotificationCount> {
public:
    std::string empObj;  // employee data-contract fragment
    std::string company, serviceCenter, action;
    platform::Value responseDict;  // result: dictionary

    static const SoapDeclaration<GetNotificationCount>& declaration();
};

// The unactioned count alone; reading it also sets the bell counter.
class GetAllUnactionedData final : public SoapRequest<GetAllUnactionedData> {
public:
    std::string company, servicecenter, employeeno;
    std::string stringresponse;  // result

    static const SoapDeclaration<GetAllUnactionedData>& declaration();
    platform::Value parseXMLData() override;
};

// Default values of a new service order. An empty result is a failure, not an empty record.
class GetSODefaultParameters final : public SoapRequest<GetSODefaultParameters> {
public:
    std::string employeeNo, company, serviceCenter, dataLanguage;
    platform::Value responseDict;  // result: dictionary

    static const SoapDeclaration<GetSODefaultParameters>& declaration();
};

// Saves the technician's own column order of the order grid. A fault message reaches
// errorText unchanged.
class SaveSegmentGridColumnOrderMobile final : public SoapRequest<SaveSegmentGridColumnOrderMobile> {
public:
    std::string employeeNo, company;
    std::string gridColumnsData;  // from gridColumns()
    std::string stringresponse;   // result

    static const SoapDeclaration<SaveSegmentGridColumnOrderMobile>& declaration();
    // One d4p2:CustomizeGridColumn per column dictionary, in order.
    static std::string gridColumns(const platform::Value::List& columns);
};

// The alarm codes of an order segment (operation "GetAlarmDetails").
class AlarmCodes final : public SoapRequest<AlarmCodes> {
public:
    std::string company, so, sos, employeeNo;
    platform::Value responseData;  // result: list of alarm-code records

    static const SoapDeclaration<AlarmCodes>& declaration();
};

}  // namespace corvanta
