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

}  // namespace corvanta
