#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Look-ups of the add-part screen ("ServiceManager/PartService.svc", IPartService).

// Parts matching a typed code or description.
class GetPartsForAutoSuggest final : public SoapRequest<GetPartsForAutoSuggest> {
public:
    std::string searchtext, noofrecords, company, servicecenter, searchDesc, searchSeparate, employeeNo, dataLanguage;
    platform::Value partssarray;  // result: list of part records

    static const SoapDeclaration<GetPartsForAutoSuggest>& declaration();
};

// Replacements of a part.
class GetReplacementParts final : public SoapRequest<GetReplacementParts> {
public:
    std::string searchText, company, serviceCenter, employeeNo, dataLanguage;
    platform::Value partssarray;  // result: list of part records

    static const SoapDeclaration<GetReplacementParts>& declaration();
};

}  // namespace corvanta
