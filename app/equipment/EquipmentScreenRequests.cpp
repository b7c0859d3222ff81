#include "app/equipment/EquipmentScreenRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

constexpr const char* kEquipmentService = "ServiceManager/EquipmentService.svc";

}  // namespace

const SoapDeclaration<GetEquipmentLinkedServiceOrder>& GetEquipmentLinkedServiceOrder::declaration() {
    using Self = GetEquipmentLinkedServiceOrder;
    static const SoapDeclaration<Self> declaration{
        {"GetEquipmentLinkedServiceOrders", "IEquipmentService", kEquipmentService},
        {
            accessToken(),
            text("unitnumber", &Self::unitNumber),
            text("pagestart", &Self::pagestart),
            text("rowcount", &Self::rowcount),
            text("sortby", &Self::sortby),
            text("sortdirection", &Self::sortdirection),
            text("customercode", &Self::customercode),
            text("ordernumber", &Self::ordernumber),
            text("orderdate", &Self::orderdate),
            text("status", &Self::status),
            fragment("companylist", DataContract::Arrays, &Self::companylist),
            text("employeeNo", &Self::employeeNo),
            fragment("currentEmployee", DataContract::OrganisationManager, &Self::empobj),
        },
        recordResult(&Self::ordersarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetModelsForAutoSuggest>& GetModelsForAutoSuggest::declaration() {
    using Self = GetModelsForAutoSuggest;
    static const SoapDeclaration<Self> declaration{
        {"GetModelsForAutoSuggest", "IEquipmentService", kEquipmentService},
        {
            accessToken(),
            text("EmployeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("searchText", &Self::searchtext),
            text("noOfRecords", &Self::numberOfRecord),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<ChangeUnitNumber>& ChangeUnitNumber::declaration() {
    using Self = ChangeUnitNumber;
    static const SoapDeclaration<Self> declaration{
        {"ChangeServiceOrder", "IServiceOrder", "ServiceManager/ServiceOrderService.svc"},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("cultureID", &Self::cultureID),
            text("ChangeUnitOnSOHeader", &Self::ChangeUnitOnSOHeader),
            text("serviceOrderNo", &Self::serviceOrderNo),
            text("serviceOrderSegmentNo", &Self::serviceOrderSegmentNo),
            text("customerCode", &Self::customerCode),
            text("unitNo", &Self::unitNo),
            text("modelNo", &Self::modelNo),
            text("serialNo", &Self::serialNo),
            fragment("employee", DataContract::OrganisationManager, &Self::empObj),
        },
        textResult(&Self::stringresponse),
        false,
    };
    return declaration;
}

}  // namespace corvanta
