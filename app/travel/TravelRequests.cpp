#include "app/travel/TravelRequests.h"

#include "app/core/session/SegmentBO.h"
#include "app/core/soap/SoapNamespaces.h"
#include "app/core/soap/XML_obj.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

namespace {

constexpr const char* kSettingsService = "Settings/SettingsService.svc";
constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

using platform::Value;

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }
std::string settingFlag(const char* key) { return AppDelegate::shared()->settings->flag(key) ? "1" : "0"; }
std::string signedInEmployeeNo() { return AppDelegate::shared()->emp->text("EmployeeNo"); }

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

// The segment a travel start or end returns becomes the running one.
void installTravelSegment(const std::shared_ptr<SegmentBO>& segment, bool travelling) {
    auto app = AppDelegate::shared();
    app->segment = segment;
    app->isSegmentStarted = travelling;
    app->isTravelStarted = travelling;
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
    writer.nillableFragment("objServiceOrder", DataContract::CorvantaManager, serviceorderobj);
    writer.text("company", company);
    writer.text("applicationServiceCenter", servicecenter);
    writer.nillableFragment("Triinfo", DataContract::CorvantaManager, triinfo);
    writer.prefixedFragment("map", DataContract::CorvantaManager, map);
    writer.text("loadImageCount", settingFlag("LoadImageCountMobile"));
    writer.text("loadTPOCount", settingFlag("LoadTPOCountMobile"));
    writer.text("dtUTCStartTime", startTime);
    return writer.finish();
}

Value StartTravel::parseXMLData() {
    segment_ = XML_obj::parseSegmentResult(resultElement());
    return Value(segment_->dict());
}

void StartTravel::parse() {
    if (fileFault()) return;
    parseXMLData();
    installTravelSegment(segment_, true);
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
    writer.nillableFragment("objServiceOrder", DataContract::CorvantaManager, serviceorderobj);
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
    segment_ = XML_obj::parseSegmentResult(resultElement());
    return Value(segment_->dict());
}

void EndTravel::parse() {
    if (fileFault()) return;
    parseXMLData();
    installTravelSegment(segment_, false);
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

// ===== LocationUpdates =====

const SoapDeclaration<LocationUpdates>& LocationUpdates::declaration() {
    using Self = LocationUpdates;
    static const SoapDeclaration<Self> declaration{
        {"SaveEmployeeLocation", "IEmployee", "OrganisationManager/EmployeeService.svc"},
        {
            accessToken(),
            text("EmployeeCode", &Self::employeeNo),
            text("Company", &Self::company),
            text("Latitude", &Self::latitude),
            text("Longitude", &Self::longitude),
        },
        textResult(&Self::stringresponse),
        false,
    };
    return declaration;
}

}  // namespace corvanta
