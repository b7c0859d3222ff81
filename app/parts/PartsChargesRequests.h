#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the parts and other-charges screens.

// The other-charge lines of one segment ("ServiceManager/OthersService.svc", IOthersService).
class GetOthers final : public SoapRequest<GetOthers> {
public:
    std::string company, serviceorder, segment, employeeNo, dataLanguage;
    platform::Value arrResponse;  // result: list of other-charge lines

    static const SoapDeclaration<GetOthers>& declaration();
};

// Returns a part quantity to a warehouse, with or without a receipt
// ("ServiceManager/PartService.svc", IPartService).
class ReturnParts final : public SoapRequest<ReturnParts> {
public:
    std::string company, serviceorder, segment, partQty, serviceWarehouse, employeeNo, lineNo;
    // "true" or "false"; sent as 1 or 0. Only exactly "false" reads the reply as a return alone.
    std::string isCreateReturnReceipt;
    std::string stringresponse;  // result: the message the reply gives for the return

    static const SoapDeclaration<ReturnParts>& declaration();
    platform::Value parseXMLData() override;
};

}  // namespace corvanta
