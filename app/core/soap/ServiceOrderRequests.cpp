#include "app/core/soap/ServiceOrderRequests.h"

#include "app/core/soap/XML_obj.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

namespace {

constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

std::string settingFlag(const char* key) {
    return AppDelegate::shared()->settings->flag(key) ? "1" : "0";
}

// The parameters both paged order lists share, in body order.
template <class Self>
std::vector<SoapParameter<Self>> pagedOrderParameters() {
    using P = SoapParameter<Self>;
    return {
        P{P::Kind::AccessToken, "accesstoken"},
        P{P::Kind::Fragment, "employee", &Self::empobj},
        P{P::Kind::Text, "companyName", &Self::company},
        P{P::Kind::Text, "serviceCenter", &Self::serviceCenter},
        P{P::Kind::Text, "pageIndex", &Self::pageIndex},
        P{P::Kind::Text, "pageSize", &Self::pageSize},
        P{P::Kind::Text, "orderBy", &Self::orderBy},
        P{P::Kind::Text, "searchKey", &Self::searchKey},
        P{P::Kind::Text, "loadImageCount", nullptr, nullptr, +[](const Self&) { return settingFlag("LoadImageCountMobile"); }},
        P{P::Kind::Text, "loadTPOCount", nullptr, nullptr, +[](const Self&) { return settingFlag("LoadTPOCountMobile"); }},
    };
}

// The whole result as one record when it has children; an empty list (no record) otherwise.
platform::Value recordOrNothing(const platform::xml::Element* result) {
    if (result && result->hasChildren()) return XML_obj::parseOrder(*result);
    return platform::Value(platform::Value::List{});
}

}  // namespace

const SoapDeclaration<GetPagedSOByServiceCenter>& GetPagedSOByServiceCenter::declaration() {
    using Self = GetPagedSOByServiceCenter;
    static const SoapDeclaration<Self> declaration{
        {"GetPagedServiceOrdersByServiceCenter", "IServiceOrder", kServiceOrderService},
        pagedOrderParameters<Self>(),
        recordResult(&Self::ordersarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetPagedAssignedPlusAllOrderDetails>& GetPagedAssignedPlusAllOrderDetails::declaration() {
    using Self = GetPagedAssignedPlusAllOrderDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetPagedAssignedPlusAllOrderDetails", "IServiceOrder", kServiceOrderService},
        [] {
            auto body = pagedOrderParameters<Self>();
            body.push_back(flag("showAllOrders", &Self::showAllOrders));
            // The signed-in technician, whoever's orders are listed.
            body.push_back(text("loggedInEmployeeNo", +[](const Self&) {
                return AppDelegate::shared()->emp->text("EmployeeNo");
            }));
            return body;
        }(),
        recordResult(&Self::ordersarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetNotificationCount>& GetNotificationCount::declaration() {
    using Self = GetNotificationCount;
    static const SoapDeclaration<Self> declaration{
        {"GetNotificationCount", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::empObj),
            text("companyName", &Self::company),
            text("serviceCenter", &Self::serviceCenter),
            text("action", &Self::action),
        },
        recordResult(&Self::responseDict, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseMasterDataXmlResponse>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetAllUnactionedData>& GetAllUnactionedData::declaration() {
    using Self = GetAllUnactionedData;
    static const SoapDeclaration<Self> declaration{
        {"GetAllUnactionedData", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("Company", &Self::company),
            text("ServiceCenter", &Self::servicecenter),
            text("EmployeeNum", &Self::employeeno),
        },
        textResult(&Self::stringresponse),
        true,
    };
    return declaration;
}

platform::Value GetAllUnactionedData::parseXMLData() {
    platform::Value text = SoapRequest::parseXMLData();
    AppDelegate::shared()->bellcounter = text.stringValue();
    return text;
}

const SoapDeclaration<GetSODefaultParameters>& GetSODefaultParameters::declaration() {
    using Self = GetSODefaultParameters;
    static const SoapDeclaration<Self> declaration{
        {"GetSODefaultParameters", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("serviceCenter", &Self::serviceCenter),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::responseDict, platform::Value::Kind::Dictionary, &recordOrNothing),
        true,
    };
    return declaration;
}

const SoapDeclaration<SaveSegmentGridColumnOrderMobile>& SaveSegmentGridColumnOrderMobile::declaration() {
    using Self = SaveSegmentGridColumnOrderMobile;
    static const SoapDeclaration<Self> declaration{
        {"SaveSegmentGridColumnOrderMobile", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            fragment("gridColumns", DataContract::CorvantaManager, &Self::gridColumnsData, "d4p2"),
        },
        textResult(&Self::stringresponse),
        false,
    };
    return declaration;
}

std::string SaveSegmentGridColumnOrderMobile::gridColumns(const platform::Value::List& columns) {
    std::string out;
    for (const platform::Value& column : columns) {
        out += "<d4p2:CustomizeGridColumn>";
        out += SoapBodyWriter::member("d4p2", "ColumnName", column["ColumnName"].stringValue());
        out += SoapBodyWriter::member("d4p2", "ColumnOrder", std::to_string(column["ColumnOrder"].intValue()));
        out += SoapBodyWriter::member("d4p2", "ColumnValue", column["ColumnValue"].stringValue());
        out += SoapBodyWriter::member("d4p2", "Company", column["Company"].stringValue());
        out += SoapBodyWriter::member("d4p2", "EmployeeNo", column["EmployeeNo"].stringValue());
        out += SoapBodyWriter::member("d4p2", "Visibility", column["Visibility"].boolValue() ? "1" : "0");
        out += "</d4p2:CustomizeGridColumn>";
    }
    return out;
}

const SoapDeclaration<AlarmCodes>& AlarmCodes::declaration() {
    using Self = AlarmCodes;
    static const SoapDeclaration<Self> declaration{
        {"GetAlarmDetails", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("company", &Self::company),
            text("SO", &Self::so),
            text("SOS", &Self::sos),
            text("employeeNo", &Self::employeeNo),
        },
        recordResult(&Self::responseData, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
