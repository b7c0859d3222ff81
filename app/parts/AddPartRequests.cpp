#include "app/parts/AddPartRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

constexpr const char* kPartService = "ServiceManager/PartService.svc";

}  // namespace

const SoapDeclaration<GetPartsForAutoSuggest>& GetPartsForAutoSuggest::declaration() {
    using Self = GetPartsForAutoSuggest;
    static const SoapDeclaration<Self> declaration{
        {"GetPartsForAutoSuggest", "IPartService", kPartService},
        {
            accessToken(),
            text("searchText", &Self::searchtext),
            text("noOfRecords", &Self::noofrecords),
            text("companyName", &Self::company),
            text("serviceCenter", &Self::servicecenter),
            text("searchDesc", &Self::searchDesc),
            text("searchSeparate", &Self::searchSeparate),
            text("employeeNo", &Self::employeeNo),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::partssarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetReplacementParts>& GetReplacementParts::declaration() {
    using Self = GetReplacementParts;
    static const SoapDeclaration<Self> declaration{
        {"GetReplacementParts", "IPartService", kPartService},
        {
            accessToken(),
            text("searchText", &Self::searchText),
            text("companyName", &Self::company),
            text("serviceCenter", &Self::serviceCenter),
            text("employeeNo", &Self::employeeNo),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::partssarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
