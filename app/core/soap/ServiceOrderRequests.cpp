#include "app/core/soap/ServiceOrderRequests.h"

#include "app/core/AppDelegate.h"
#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

std::string settingFlag(const char* key) {
    return AppDelegate::shared()->settings->flag(key) ? "1" : "0";
}

}  // namespace

const SoapDeclaration<GetPagedSOByServiceCenter>& GetPagedSOByServiceCenter::declaration() {
    using Self = GetPagedSOByServiceCenter;
    static const SoapDeclaration<Self> declaration{
        {"GetPagedServiceOrdersByServiceCenter", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::empobj),
            text("companyName", &Self::company),
            text("serviceCenter", &Self::serviceCenter),
            text("pageIndex", &Self::pageIndex),
            text("pageSize", &Self::pageSize),
            text("orderBy", &Self::orderBy),
            text("searchKey", &Self::searchKey),
            text("loadImageCount", +[](const Self&) { return settingFlag("LoadImageCountMobile"); }),
            text("loadTPOCount", +[](const Self&) { return settingFlag("LoadTPOCountMobile"); }),
        },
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

}  // namespace corvanta
