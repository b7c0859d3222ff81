#include "app/orders/OrderCreationRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

template <class Self, std::int32_t Self::*Member>
std::string decimal(const Self& r) {
    return std::to_string(r.*Member);
}

template <class Self>
std::string englishDataLanguage(const Self&) {
    return "en_US";
}

// The four children the job-code and service-type look-ups share.
template <class Self>
std::vector<SoapParameter<Self>> codeLookupParameters() {
    using P = SoapParameter<Self>;
    return {
        P{P::Kind::AccessToken, "accesstoken"},
        P{P::Kind::Text, "employeeNo", &Self::employeeNo},
        P{P::Kind::Text, "company", &Self::company},
        P{P::Kind::Text, "searchText", &Self::searchText},
        P{P::Kind::Text, "DataLanguage", &Self::dataLanguage},
    };
}

}  // namespace

const SoapDeclaration<GetJobCodes>& GetJobCodes::declaration() {
    using Self = GetJobCodes;
    static const SoapDeclaration<Self> declaration{
        {"GetJobCodes", "IServiceOrder", kServiceOrderService},
        codeLookupParameters<Self>(),
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetServiceTypes>& GetServiceTypes::declaration() {
    using Self = GetServiceTypes;
    static const SoapDeclaration<Self> declaration{
        {"GetServiceTypes", "IServiceOrder", kServiceOrderService},
        codeLookupParameters<Self>(),
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetSegmentDetailsForAutoSuggest>& GetSegmentDetailsForAutoSuggest::declaration() {
    using Self = GetSegmentDetailsForAutoSuggest;
    static const SoapDeclaration<Self> declaration{
        {"GetSegmentDetailsForAutoSuggest", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("searchText", &Self::searchText),
            text("NoofRecords", &Self::NoOfRecords),
            text("showAll", &Self::showAll),
            text("serviceOrderNo", &Self::serviceOrderNo),
            text("segmentNo", &Self::segmentNo),
            text("unitNo", &Self::unitNo),
            text("segmentType", &Self::segmentType),
            text("companyNo", &Self::company),
            text("employeeNo", &Self::employeeNo),
            text("dataLanguage", &englishDataLanguage<Self>),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetOEMForAutoSuggest>& GetOEMForAutoSuggest::declaration() {
    using Self = GetOEMForAutoSuggest;
    static const SoapDeclaration<Self> declaration{
        {"GetOEMForAutoSuggest", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("searchText", &Self::searchText),
            text("NoofRecords", &Self::NoOfRecords),
            text("companyNo", &Self::company),
            text("employeeNo", &Self::employeeNo),
            text("dataLanguage", &englishDataLanguage<Self>),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetJobGroups>& GetJobGroups::declaration() {
    using Self = GetJobGroups;
    static const SoapDeclaration<Self> declaration{
        {"GetJobGroups", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("byModel", &decimal<Self, &Self::byModel>),
            text("model", &Self::model),
            text("manufacturer", &Self::manufacturer),
            text("searchText", &Self::searchText),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetBusinessPartnerAddress>& GetBusinessPartnerAddress::declaration() {
    using Self = GetBusinessPartnerAddress;
    static const SoapDeclaration<Self> declaration{
        {"GetAllAddresses", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("businessPartnerID", &Self::businessPartnerID),
            text("company", &Self::company),
            text("searchText", &Self::searchText),
            text("isLookup", &decimal<Self, &Self::isLookup>),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseCompanySettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<CreateNewServiceOrder>& CreateNewServiceOrder::declaration() {
    using Self = CreateNewServiceOrder;
    static const SoapDeclaration<Self> declaration{
        {"CreateNewServiceOrder", "IServiceOrder", kServiceOrderService},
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

const SoapDeclaration<UpdateSegmentDetails>& UpdateSegmentDetails::declaration() {
    using Self = UpdateSegmentDetails;
    static const SoapDeclaration<Self> declaration{
        {"UpdateSegmentDetails", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
            text("orderNo", &Self::orderNo),
            text("segmentNo", &Self::segmentNo),
            text("segmentType", &Self::segmentType),
            text("chargeableDepartment", &Self::chargeableDepartment),
            text("serviceType", &Self::serviceType),
            text("warrantyCode", &Self::warrantyCode),
            text("OEM", &Self::OEM),
            text("DrovanePAPIKey", &Self::DrovanePAPIKey),
            text("CustomerPO", &Self::customerPO),
        },
        textResult(&Self::stringresponse),
        false,
    };
    return declaration;
}

}  // namespace corvanta
