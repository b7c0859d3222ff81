#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Everything the app needs to work offline on the technician's assigned order segments, in one
// call of the synchronisation service. The reply becomes one dictionary of lists (readResult).
class GetAllDataOffline final : public SoapRequest<GetAllDataOffline> {
public:
    std::string empobj;        // employee data-contract fragment
    std::string company;
    std::string erpCultureID;  // the back office's culture of the technician's language
    std::string sos;           // "" for all assigned segments, "order-segment" for one
    std::string isTemplateRequired = "true";
    platform::Value resultdict;  // result: dictionary; null until a reply was read

    // Keys that are always present in a result, as lists (possibly empty).
    static const std::vector<const char*>& listKeys();

    static const SoapDeclaration<GetAllDataOffline>& declaration();
    // The result element (null when the reply has none) as the result dictionary.
    static platform::Value readResult(const platform::xml::Element* result);
};

}  // namespace corvanta
