#include "app/labor/LaborRecordsRequests.h"

#include "app/core/session/Employee.h"
#include "app/core/soap/XML_obj.h"
#include "platform/xml/Element.h"

namespace corvanta {

namespace {

// Only marks that a result was read; the records are built from the reply in storeResult.
platform::Value resultRead(const platform::xml::Element*) { return platform::Value(platform::Value::List{}); }

}  // namespace

const SoapDeclaration<GetAllTechician>& GetAllTechician::declaration() {
    using Self = GetAllTechician;
    static const SoapDeclaration<Self> declaration{
        {"GetAllTechician", "IEmployee", "OrganisationManager/EmployeeService.svc"},
        {
            accessToken(),
            text("company", &Self::company),
            text("serviceCenter", &Self::serviceCenter),
            text("employeeNo", &Self::employeeNo),
            text("Role", &Self::role),
            text("searchText", &Self::searchText),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(nullptr, platform::Value::Kind::List, &resultRead),
        true,
    };
    return declaration;
}

bool GetAllTechician::storeResult(platform::Value& value) {
    if (!value.isList()) return false;
    techArray.clear();
    if (const platform::xml::Element* result = resultElement()) {
        for (const platform::xml::Element* child : result->children()) {
            techArray.push_back(XML_obj::parseEmployeeObject(*child, false));
        }
    }
    return true;
}

}  // namespace corvanta
