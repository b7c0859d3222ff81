#include "app/travel/TravelRequests.h"

#include "app/core/session/SegmentBO.h"
#include "app/core/soap/SoapNamespaces.h"
#include "app/core/soap/XML_obj.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/xml/Escaping.h"

namespace corvanta {

namespace {

constexpr const char* kSettingsService = "Settings/SettingsService.svc";
constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

using platform::Value;

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }
std::string settingFlag(const char* key) { return AppDelegate::shared()->settings->flag(key) ? "1" : "0"; }
std::string signedInEmployeeNo() { return AppDelegate::shared()->emp->text("EmployeeNo"); }

std::shared_ptr<SegmentBO> segmentOf(const platform::xml::Element* result) {
    std::shared_ptr<SegmentBO> segment;
    if (result && result->hasChildren()) segment = XML_obj::parseSegmentObject(*result);
    return segment ? segment : SegmentBO::create();
}

// <element xmlns:d4p1="order contract" xsi:nil="true|false">content</element>
std::string nillableOrderContract(const char* element, const std::string& content) {
    std::string out = "<";
    out += element;
    out += " xmlns:d4p1=\"";
    out += platform::xml::escape(SoapNamespaces::dataContract(DataContract::CorvantaManager));
    out += content.empty() ? "\" xsi:nil=\"true\">" : "\" xsi:nil=\"false\">";
    out += content;
    out += "</";
    out += element;
    out += '>';
    return out;
}

std::string orderContract(const char* element, const std::string& content) {
    std::string out = "<";
    out += element;
    out += " xmlns:d4p1=\"";
    out += platform::xml::escape(SoapNamespaces::dataContract(DataContract::CorvantaManager));
    out += "\">";
    out += content;
    out += "</";
    out += element;
    out += '>';
    return out;
}

// Every child of the result merged into one dictionary, later keys replacing earlier ones.
Value mergedTravelDetails(const platform::xml::Element* result) {
    Value::Dictionary merged;
    if (result) {
        for (const platform::xml::Element* child : result->children()) {
            Value entry = XML_obj::parseTravelDetails(*child);
            if (auto* fields = entry.dictionaryPtr()) {
                for (auto& [key, value] : *fields) merged.insert_or_assign(key, std::move(value));
            }
        }
    }
    return Value(std::move(merged));
}

// The notices answer with a text; an empty one reads as "location updated".
Value noticeText(const platform::xml::Element* result) {
    std::string text = result ? result->text() : std::string();
    return Value(text.empty() ? L("TravelLocationUpdated") : text);
}

Value flatRows(const platform::xml::Element* result) {
    Value::List rows;
    if (result) {
        for (const platform::xml::Element* child : result->children()) rows.push_back(XML_obj::parseCompanySettings(*child));
    }
    return Value(std::move(rows));
}

}  // namespace

// ===== GetTravelDetails =====

const SoapDeclaration<GetTravelDetails>& GetTravelDetails::declaration() {
    using Self = GetTravelDetails;
    static const SoapDeclaration<Self> declaration{
        {"GetTravelDetails", "ISettings", kSettingsService},
        {
            accessToken(),
            text("company", &Self::company),
            text("DataLanguage", &Self::dataLanguage),
            text("EmployeeNo", +[](const Self&) { return signedInEmployeeNo(); }),
        },
        recordResult(&Self::travelDetails, Value::Kind::Dictionary, &mergedTravelDetails),
        true,
    };
    return declaration;
}

void GetTravelDetails::parse() {
    if (isError()) isParseError = L("ATError");
    BaseDO::parse();
}

// ===== StartTravel =====

const SoapDeclaration<StartTravel>& StartTravel::declaration() {
    static const SoapDeclaration<StartTravel> declaration{
        {"StartTravel", "IServiceOrder", kServiceOrderService},
        {},  // built by soapBody: the order and travel elements carry their nil marks
        SoapResult<StartTravel>{},
        true,
    };
    return declaration;
}

std::string StartTravel::soapBody() {
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    writer.fragment("employee", DataContract::OrganisationManager, empobj);
    writer.raw(nillableOrderContract("objServiceOrder", serviceorderobj));
    writer.text("company", company);
    writer.text("applicationServiceCenter", servicecenter);
    writer.raw(nillableOrderContract("Triinfo", triinfo));
    writer.raw(orderContract("map", map));
    writer.text("loadImageCount", settingFlag("LoadImageCountMobile"));
    writer.text("loadTPOCount", settingFlag("LoadTPOCountMobile"));
    writer.text("dtUTCStartTime", startTime);
    return writer.finish();
}

Value StartTravel::parseXMLData() {
    segment_ = segmentOf(resultElement());
    return Value(segment_->dict());
}

void StartTravel::parse() {
    if (isError()) {
        BaseDO::parse();
        return;
    }
    parseXMLData();
    auto app = AppDelegate::shared();
    app->segment = segment_;
    app->isSegmentStarted = true;
    app->isTravelStarted = true;
}

// ===== EndTravel =====

const SoapDeclaration<EndTravel>& EndTravel::declaration() {
    static const SoapDeclaration<EndTravel> declaration{
        {"EndTravel", "IServiceOrder", kServiceOrderService},
        {},  // built by soapBody: the order element carries its nil mark
        SoapResult<EndTravel>{},
        true,
    };
    return declaration;
}

std::string EndTravel::soapBody() {
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    writer.fragment("employee", DataContract::OrganisationManager, empobj);
    writer.raw(nillableOrderContract("objServiceOrder", serviceorderobj));
    writer.text("appServicecenter", servicecenter);
    writer.text("company", company);
    writer.text("approvedfrom", approvedfrom);
    writer.text("computername", computerName);
    writer.text("sendforapproval", sendforapproval);
    writer.text("EstimateMiles", estimatemiles);
    writer.text("ActualMiles", actualmiles);
    writer.text("loadImageCount", settingFlag("LoadImageCountMobile"));
    writer.text("loadTPOCount", settingFlag("LoadTPOCountMobile"));
    writer.text("createdBy", createdBy);
    writer.text("dtUTCEndTime", endTime);
    return writer.finish();
}

Value EndTravel::parseXMLData() {
    segment_ = segmentOf(resultElement());
    return Value(segment_->dict());
}

void EndTravel::parse() {
    if (isError()) {
        BaseDO::parse();
        return;
    }
    parseXMLData();
    auto app = AppDelegate::shared();
    app->segment = segment_;
    app->isSegmentStarted = false;
    app->isTravelStarted = false;
}

// ===== TravelLocationUpdate =====

const SoapDeclaration<TravelLocationUpdate>& TravelLocationUpdate::declaration() {
    using Self = TravelLocationUpdate;
    static const SoapDeclaration<Self> declaration{
        {"WorkSiteSMS", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            fragment("objEmployee", DataContract::OrganisationManager, &Self::empobj),
            text("SO", &Self::so),
            text("SOS", &Self::sos),
            text("sendCustomerMsg", &Self::sendCustomerMsg),
        },
        textResult(&Self::stringresponse, &noticeText),
        true,
    };
    return declaration;
}

void TravelLocationUpdate::parse() {
    if (isError()) isParseError = L("ATError");
    BaseDO::parse();
}

// ===== UpdateTravelETA =====

const SoapDeclaration<UpdateTravelETA>& UpdateTravelETA::declaration() {
    using Self = UpdateTravelETA;
    static const SoapDeclaration<Self> declaration{
        {"SaveNotification", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("company", &Self::company),
            text("serviceCenter", &Self::serviceCenter),
            text("serviceOrder", &Self::so),
            text("seg", &Self::sos),
            text("estStartTime", &Self::estStartTime),
            text("estEndTime", &Self::estEndTime),
            text("lineNo", &Self::lineNo),
            text("employeeNo", &Self::employeeNo),
            text("employeeForemen", &Self::employeeForemen),
            text("messageCode", &Self::messageCode),
        },
        textResult(&Self::stringresponse, &noticeText),
        true,
    };
    return declaration;
}

void UpdateTravelETA::parse() {
    if (isError()) isParseError = L("ATError");
    BaseDO::parse();
}

// ===== GetAllTomTomMasterData =====

const SoapDeclaration<GetAllTomTomMasterData>& GetAllTomTomMasterData::declaration() {
    using Self = GetAllTomTomMasterData;
    static const SoapDeclaration<Self> declaration{
        {"GetAllTomTomMasterData", "ISettings", kSettingsService},
        {
            accessToken(),
            text("EmployeeNo", &Self::employeeNo),
            text("CultureID", &Self::cultureID),
        },
        recordResult(&Self::result, Value::Kind::List, &flatRows),
        true,
    };
    return declaration;
}

}  // namespace corvanta
