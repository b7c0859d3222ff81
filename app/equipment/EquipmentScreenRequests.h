#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the equipment screens.

// One page of the service orders linked to a unit (operation
// "GetEquipmentLinkedServiceOrders", "ServiceManager/EquipmentService.svc").
class GetEquipmentLinkedServiceOrder final : public SoapRequest<GetEquipmentLinkedServiceOrder> {
public:
    std::string unitNumber, pagestart, rowcount, sortby, sortdirection, customercode, ordernumber, orderdate, status;
    std::string companylist;  // d4p1:string items, one per company
    std::string employeeNo;
    std::string empobj;  // employee data-contract fragment
    platform::Value ordersarray;  // result: list of order records

    static const SoapDeclaration<GetEquipmentLinkedServiceOrder>& declaration();
};

// Models matching a typed text ("ServiceManager/EquipmentService.svc").
class GetModelsForAutoSuggest final : public SoapRequest<GetModelsForAutoSuggest> {
public:
    std::string employeeNo, company, searchtext, numberOfRecord, dataLanguage;
    platform::Value arrResponse;  // result: list of model records

    static const SoapDeclaration<GetModelsForAutoSuggest>& declaration();
};

// Puts a unit on an order segment or on the order header (operation "ChangeServiceOrder",
// "ServiceManager/ServiceOrderService.svc"). A fault message reaches errorText unchanged.
class ChangeUnitNumber final : public SoapRequest<ChangeUnitNumber> {
public:
    std::string employeeNo, company, cultureID;
    std::string ChangeUnitOnSOHeader;  // "yes": the header, "no": the segment
    std::string serviceOrderNo, serviceOrderSegmentNo, customerCode, unitNo, modelNo, serialNo;
    std::string empObj;  // employee data-contract fragment
    std::string stringresponse;  // result

    static const SoapDeclaration<ChangeUnitNumber>& declaration();
};

}  // namespace corvanta
