#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the document screens.

// The file records of one kind stored for an order segment and its unit, without their
// contents ("ServiceManager/DocumentService.svc/soap", IDocumentService). A document store
// that is down ("zvkdown" in any case) gives the localised "ZVKServiceDown".
class GetAllFiles final : public SoapRequest<GetAllFiles> {
public:
    std::string company, serviceOrder, segNo;
    std::string unitnumber;  // "N/A" is sent empty
    std::string fileType, employeeNo;
    platform::Value array_response;  // result: list of file records; null after a failure

    static const SoapDeclaration<GetAllFiles>& declaration();
    platform::Value parseXMLData() override;
    void parse() override;
};

// Saves file records ("ServiceManager/ServiceOrderService.svc", IServiceOrder).
class SaveAllFiles final : public SoapRequest<SaveAllFiles> {
public:
    std::string files;  // members of the data-contract element "Files"
    std::string stringresponse;  // result: the reply's text, "Success" when it is empty

    static const SoapDeclaration<SaveAllFiles>& declaration();
};

}  // namespace corvanta
