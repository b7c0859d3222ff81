#include "app/orders/OrderListRequests.h"

#include "app/core/soap/XML_obj.h"
#include "app/shell/AppDelegate.h"
#include "platform/DateFormatter.h"
#include "platform/xml/Escaping.h"

namespace corvanta {

namespace {

constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

std::string settingFlag(const char* key) { return AppDelegate::shared()->settings->flag(key) ? "1" : "0"; }

std::string signedInEmployeeNo() { return AppDelegate::shared()->emp->text("EmployeeNo"); }

// A date element with its nil mark.
std::string dateElement(const char* element, const std::string& value) {
    std::string out = "<";
    out += element;
    out += value.empty() ? " xsi:nil=\"true\">" : " xsi:nil=\"false\">";
    out += platform::xml::cdata(value);
    out += "</";
    out += element;
    out += ">";
    return out;
}

// The order-fetch body both fetches share; only the names of the time elements differ.
template <class Self>
std::vector<SoapParameter<Self>> orderFetchBody(std::string Self::*employee, const char* startElement,
                                                const char* endElement) {
    using P = SoapParameter<Self>;
    return {
        P{P::Kind::AccessToken, "accesstoken"},
        P{P::Kind::Fragment, "employee", employee},
        P{P::Kind::Text, "SO", &Self::sonumber},
        P{P::Kind::Text, "SOS", &Self::sosnumber},
        P{P::Kind::Text, startElement, &Self::startTime},
        P{P::Kind::Text, endElement, &Self::endTime},
        P{P::Kind::Text, "company", &Self::company},
        P{P::Kind::Text, "ServiceCenter", &Self::serviceCenter},
        P{P::Kind::Text, "loadImageCount", nullptr, nullptr, +[](const Self&) { return settingFlag("LoadImageCountMobile"); }},
        P{P::Kind::Text, "loadTPOCount", nullptr, nullptr, +[](const Self&) { return settingFlag("LoadTPOCountMobile"); }},
        P{P::Kind::Text, "loggedInEmployeeNo", nullptr, nullptr, +[](const Self&) { return signedInEmployeeNo(); }},
    };
}

// Notes the fetched order for the push handling before the caller sees it.
platform::Value noteFetchedOrder(const platform::Value& read) {
    const auto* dict = read.dictionaryPtr();
    AppDelegate::shared()->tempnotificationarray = dict && !dict->empty() ? read : platform::Value();
    return read;
}

}  // namespace

const SoapDeclaration<GetPagedAssignedSO>& GetPagedAssignedSO::declaration() {
    using Self = GetPagedAssignedSO;
    static const SoapDeclaration<Self> declaration{
        {"GetPagedAssignedServiceOrders", "IServiceOrder", kServiceOrderService},
        {},  // built by soapBody: the date elements carry their nil mark
        recordResult(&Self::ordersarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

std::string GetPagedAssignedSO::backOfficeDate(const std::string& filterDate) {
    if (filterDate.empty()) return "";
    platform::DateFormatter in;
    in.setLocale(platform::Locale::posix());
    in.setTimeZone(platform::TimeZone::utc());
    in.setDateFormat("dd-MMM-yyyy");
    auto date = in.date(filterDate);
    if (!date) return "";
    platform::DateFormatter out;
    out.setLocale(platform::Locale::posix());
    out.setTimeZone(platform::TimeZone::utc());
    out.setDateFormat("yyyy-MM-dd'T'HH:mm:ss");
    return out.string(*date);
}

std::string GetPagedAssignedSO::soapBody() {
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    writer.fragment("employee", DataContract::OrganisationManager, empobj);
    writer.text("companyName", company);
    writer.text("serviceCenter", serviceCenter);
    writer.raw(dateElement("orderDate", backOfficeDate(orderdate)));
    writer.raw(dateElement("orderEndDate", backOfficeDate(orderEndDate)));
    writer.text("action", action);
    writer.text("pageIndex", pageIndex);
    writer.text("pageSize", pageSize);
    writer.text("orderBy", orderBy);
    writer.text("searchKey", searchKey);
    writer.text("loadImageCount", settingFlag("LoadImageCountMobile"));
    writer.text("loadTPOCount", settingFlag("LoadTPOCountMobile"));
    writer.text("loggedInEmployeeNo", signedInEmployeeNo());
    return writer.finish();
}

const SoapDeclaration<GetOrdersForSOSRetry>& GetOrdersForSOSRetry::declaration() {
    using Self = GetOrdersForSOSRetry;
    static const SoapDeclaration<Self> declaration{
        {"GetOrdersForSOSRetry", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::empObj),
            text("company", &Self::company),
            text("servicecenter", &Self::servicecenter),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<ReleaseOrderSegments>& ReleaseOrderSegments::declaration() {
    using Self = ReleaseOrderSegments;
    static const SoapDeclaration<Self> declaration{
        {"ReleaseOrderSegments", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("cultureID", &Self::cultureID),
            fragment("serviceOrder", DataContract::CorvantaManager, &Self::serviceOrder),
            fragment("employee", DataContract::OrganisationManager, &Self::empObj),
        },
        recordResult(&Self::responseDict, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseMasterDataXmlResponse>),
        true,
    };
    return declaration;
}

const SoapDeclaration<AssignServiceOrderSegment>& AssignServiceOrderSegment::declaration() {
    using Self = AssignServiceOrderSegment;
    static const SoapDeclaration<Self> declaration{
        {"AssignServiceOrderSegment", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::empObj),
            fragment("serviceOrder", DataContract::CorvantaManager, &Self::serviceOrderObj),
        },
        recordResult(&Self::responseDict, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseMasterDataXmlResponse>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetServiceOrder>& GetServiceOrder::declaration() {
    using Self = GetServiceOrder;
    static const SoapDeclaration<Self> declaration{
        {"GetServiceOrder", "IServiceOrder", kServiceOrderService},
        orderFetchBody<Self>(&Self::empobj, "eststarttime", "estendtime"),
        recordResult(&Self::dict_response, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

platform::Value GetServiceOrder::parseXMLData() { return noteFetchedOrder(SoapRequest::parseXMLData()); }

const SoapDeclaration<GetServiceOrderByUTC>& GetServiceOrderByUTC::declaration() {
    using Self = GetServiceOrderByUTC;
    static const SoapDeclaration<Self> declaration{
        {"GetServiceOrderByUTC", "IServiceOrder", kServiceOrderService},
        orderFetchBody<Self>(&Self::empObj, "estStartTime", "estEndTime"),
        recordResult(&Self::dict_response, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

platform::Value GetServiceOrderByUTC::parseXMLData() { return noteFetchedOrder(SoapRequest::parseXMLData()); }

}  // namespace corvanta
