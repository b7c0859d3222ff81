#include "app/reports/ServiceQuoteRequests.h"

#include "app/core/soap/XML_obj.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

namespace {

constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

// The look-ups of customers and employees share their body.
template <class Self>
std::vector<SoapParameter<Self>> personLookupParameters() {
    using P = SoapParameter<Self>;
    return {
        P{P::Kind::AccessToken, "accesstoken"},
        P{P::Kind::Text, "company", &Self::company},
        P{P::Kind::Text, "searchText", &Self::searchText},
        P{P::Kind::Text, "NoofRecords", &Self::noofrecords},
        P{P::Kind::Text, "employeeNo", &Self::employeeNo},
        P{P::Kind::Text, "DataLanguage", &Self::dataLanguage},
    };
}

platform::Value segmentNumbers(const platform::xml::Element* result) {
    if (!result) return platform::Value(platform::Value::List{});
    return XML_obj::parseArrayOfXmlResponse(*result);
}

}  // namespace

const SoapDeclaration<ServiceQuoteSettings>& ServiceQuoteSettings::declaration() {
    using Self = ServiceQuoteSettings;
    static const SoapDeclaration<Self> declaration{
        {"ServiceQuoteSettings", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("Company", &Self::company),
            text("ServiceCenter", &Self::ServiceCentre),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<SaveServiceQuoteRequest>& SaveServiceQuoteRequest::declaration() {
    using Self = SaveServiceQuoteRequest;
    // The body is written by soapBody (two of its elements carry nil marks).
    static const SoapDeclaration<Self> declaration{
        {"SaveServiceQuoteRequest", "IServiceOrder", kServiceOrderService},
        {},
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

std::string SaveServiceQuoteRequest::soapBody() {
    SoapBodyWriter writer(declaration().operation.method);
    writer.text("accesstoken", signedInAccessToken());
    writer.fragment("Unitdetails", DataContract::CorvantaManager, unitObj);
    writer.fragment("Cusdetails", DataContract::CorvantaManager, customerObj);
    writer.text("Mobileno", mobileNos);
    writer.text("Email", emailIds);
    writer.text("Notes", notes);
    writer.fragment("employee", DataContract::OrganisationManager, empobj);
    writer.text("Exists", isEqExists);
    writer.nillableFragment("itemdetails", DataContract::CorvantaManager, items);
    writer.nillableFragment("ServiceOrder", DataContract::CorvantaManager, serviceorderobj);
    return writer.finish();
}

const SoapDeclaration<GetAllTask>& GetAllTask::declaration() {
    using Self = GetAllTask;
    static const SoapDeclaration<Self> declaration{
        {"GetAllTask", "ITask", "ServiceManager/TaskService.svc"},
        {
            accessToken(),
            text("company", &Self::company),
            text("searchText", &Self::searchText),
            text("excludePredefinedTasks", &Self::excludePredefinedTasks),
            text("employeeNo", &Self::employeeNo),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::tasksarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetUnitDetails>& GetUnitDetails::declaration() {
    using Self = GetUnitDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetUnitDetails", "IEquipmentService", "ServiceManager/EquipmentService.svc"},
        {
            accessToken(),
            text("company", &Self::company),
            text("searchText", &Self::searchText),
            text("NoofRecords", &Self::noofrecords),
            text("DataLanguage", &Self::dataLanguage),
            text("EmployeeNo", +[](const Self&) { return AppDelegate::shared()->emp->text("EmployeeNo"); }),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetCustomerDetails>& GetCustomerDetails::declaration() {
    using Self = GetCustomerDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetCustomerDetails", "ICustomerService", "OrganisationManager/CustomerService.svc"},
        personLookupParameters<Self>(),
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetEmployeeDetails>& GetEmployeeDetails::declaration() {
    using Self = GetEmployeeDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetEmployeeDetails", "IEmployee", "OrganisationManager/EmployeeService.svc"},
        personLookupParameters<Self>(),
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetServiceOrderSegments>& GetServiceOrderSegments::declaration() {
    using Self = GetServiceOrderSegments;
    static const SoapDeclaration<Self> declaration{
        {"GetServiceOrderSegments", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("companyNo", &Self::companyNo),
            text("employeeNo", &Self::employeeNo),
            text("serviceOrder", &Self::serviceOrder),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, &segmentNumbers),
        true,
    };
    return declaration;
}

}  // namespace corvanta
