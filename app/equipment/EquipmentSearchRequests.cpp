#include "app/equipment/EquipmentSearchRequests.h"

#include <optional>

#include "app/core/soap/XML_obj.h"
#include "platform/DateFormatter.h"
#include "platform/xml/Escaping.h"

namespace corvanta {

namespace {

constexpr const char* kEquipmentService = "ServiceManager/EquipmentService.svc";
constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

template <class Self, std::int32_t Self::*Member>
std::string decimal(const Self& r) {
    return std::to_string(r.*Member);
}

// "05-Mar-2024" -> "2024-03-05T00:00:00" in the device's time zone; nothing when unreadable.
std::optional<std::string> backOfficeDate(const std::string& text) {
    platform::DateFormatter reader;
    reader.setLocale(platform::Locale::posix());
    reader.setDateFormat("dd-MMM-yyyy");
    const auto date = reader.date(text);
    if (!date) return std::nullopt;
    platform::DateFormatter writer;
    writer.setLocale(platform::Locale::posix());
    writer.setDateFormat("yyyy-MM-dd'T'HH:mm:ss");
    return writer.string(*date);
}

// <Name xsi:nil="true|false"><![CDATA[value]]></Name>; the envelope declares "xsi".
void nillableText(SoapBodyWriter& writer, std::string_view element, const std::optional<std::string>& value) {
    std::string out = "<";
    out += element;
    out += value ? " xsi:nil=\"false\">" : " xsi:nil=\"true\">";
    out += platform::xml::cdata(value.value_or(""));
    out += "</";
    out += element;
    out += ">";
    writer.raw(out);
}

platform::Value equipmentLocation(const platform::xml::Element* result) {
    if (!result) return platform::Value(platform::Value::Dictionary{});
    return XML_obj::parseEquipmentLocation(*result);
}

platform::Value flatRecord(const platform::xml::Element* result) {
    if (!result) return platform::Value(platform::Value::Dictionary{});
    return XML_obj::parseCompanySettings(*result);
}

}  // namespace

const SoapDeclaration<SearchEquipmentLinkedServiceOrders>& SearchEquipmentLinkedServiceOrders::declaration() {
    using Self = SearchEquipmentLinkedServiceOrders;
    // The body is written by soapBody (its dates carry nil marks).
    static const SoapDeclaration<Self> declaration{
        {"SearchEquipmentLinkedServiceOrders", "IEquipmentService", kEquipmentService},
        {},
        recordResult(&Self::ordersarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

std::string SearchEquipmentLinkedServiceOrders::soapBody() {
    std::optional<std::string> from, to;
    if (!fromdate.empty()) from = backOfficeDate(fromdate);
    if (!todate.empty()) {
        to = backOfficeDate(todate);
        if (to) {
            const auto midnight = to->find("T00:00:00");
            if (midnight != std::string::npos) to->replace(midnight, 9, "T23:59:59");
        }
    }
    SoapBodyWriter writer(declaration().operation.method);
    writer.text("accesstoken", signedInAccessToken());
    writer.text("unitnumber", unitNumber);
    writer.text("pagestart", pagestart);
    writer.text("rowcount", rowcount);
    writer.text("ordernumber", ordernumber);
    nillableText(writer, "FromDate", from);
    nillableText(writer, "ToDate", to);
    writer.text("company", company);
    writer.text("employeeNo", employeeNo);
    writer.fragment("currentEmployee", DataContract::OrganisationManager, empobj);
    return writer.finish();
}

const SoapDeclaration<GetEquipmentLocation>& GetEquipmentLocation::declaration() {
    using Self = GetEquipmentLocation;
    static const SoapDeclaration<Self> declaration{
        {"GetEquipmentLocation", "IEquipmentService", kEquipmentService},
        {
            accessToken(),
            text("unitnumber", &Self::unitnumber),
            text("company", &Self::company),
            text("employeeNo", &Self::employeeNo),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::dictLocation, platform::Value::Kind::Dictionary, &equipmentLocation),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetCustomerContactDetails>& GetCustomerContactDetails::declaration() {
    using Self = GetCustomerContactDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetCustomerContactDetails", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("SO", &Self::so),
            text("BPid", &Self::bpid),
            text("company", &Self::company),
            text("employeeNo", &Self::employeeNo),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetEquipmentDetails>& GetEquipmentDetails::declaration() {
    using Self = GetEquipmentDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetEquipmentDetails", "IEquipmentService", kEquipmentService},
        {
            accessToken(),
            text("unitnumber", &Self::unitnumber),
            text("company", &Self::company),
            text("so", &Self::so),
            text("sos", &decimal<Self, &Self::sos>),
            text("employeeNo", &Self::employeeNo),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::dictResponse, platform::Value::Kind::Dictionary, &flatRecord),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetLineOfBusinesses>& GetLineOfBusinesses::declaration() {
    using Self = GetLineOfBusinesses;
    static const SoapDeclaration<Self> declaration{
        {"GetLineOfBusinesses", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("searchText", &Self::searchText),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetCustomerEquipmentDetails>& GetCustomerEquipmentDetails::declaration() {
    using Self = GetCustomerEquipmentDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetCustomerEquipmentDetails", "IEquipmentService", kEquipmentService},
        {
            accessToken(),
            text("company", &Self::company),
            text("searchText", &Self::searchtext),
            text("customer", &Self::customer),
            text("user", &Self::employeeNo),
            text("isLookup", &decimal<Self, &Self::isLookup>),
            text("pageSize", &decimal<Self, &Self::pageSize>),
            text("index", &decimal<Self, &Self::index>),
            text("isAddEquipment", &decimal<Self, &Self::isAddEquipment>),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetEquipments>& GetEquipments::declaration() {
    using Self = GetEquipments;
    static const SoapDeclaration<Self> declaration{
        {"GetEquipments", "IEquipmentService", kEquipmentService},
        {
            accessToken(),
            text("company", &Self::company),
            text("searchText", &Self::searchtext),
            text("customer", &Self::customer),
            text("user", &Self::user),
            text("noOfRecords", &decimal<Self, &Self::noOfrecords>),
            text("unitNo", &Self::unitNo),
            text("serialNo", &Self::serialNo),
            text("custMachineCode", &Self::custMachineCode),
            text("pageIndex", &decimal<Self, &Self::pageIndex>),
            text("pageSize", &decimal<Self, &Self::pageSize>),
            text("ConfigurationCode", &Self::ConfigurationCode),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetCustomers>& GetCustomers::declaration() {
    using Self = GetCustomers;
    static const SoapDeclaration<Self> declaration{
        {"GetCustomers", "ICustomerService", "OrganisationManager/CustomerService.svc"},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("searchText", &Self::searchtext),
            text("isLookup", &decimal<Self, &Self::isLookup>),
            text("pageSize", &decimal<Self, &Self::pageSize>),
            text("index", &decimal<Self, &Self::index>),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
