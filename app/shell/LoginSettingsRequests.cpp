#include "app/shell/LoginSettingsRequests.h"

#include <algorithm>

#include "app/core/base/Common.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/soap/XML_obj.h"
#include "app/shell/AppDelegate.h"
#include "platform/xml/Element.h"

namespace corvanta {

namespace {

constexpr const char* kSettingsService = "Settings/SettingsService.svc";
constexpr const char* kAuthenticationService = "OrganisationManager/AuthenticationService.svc";

platform::Value untrimmedTexts(const platform::xml::Element* result) {
    platform::Value::List names;
    if (result) {
        for (const platform::xml::Element* child : result->children()) names.emplace_back(child->text());
    }
    return platform::Value(std::move(names));
}

platform::Value serviceCenterRecord(std::string key, std::string name) {
    return platform::Value::dictionary({{"Key", platform::Value(std::move(key))}, {"Value", platform::Value(std::move(name))}});
}

std::vector<BindedServiceCentersBO> serviceCenters(const platform::Value& records) {
    std::vector<BindedServiceCentersBO> out;
    if (const auto* list = records.listPtr()) {
        out.reserve(list->size());
        for (const platform::Value& record : *list) {
            out.push_back({record["Key"].stringValue(), record["Value"].stringValue()});
        }
    }
    return out;
}

platform::Value appVersionRecord(const platform::xml::Element* result) {
    const platform::xml::Element* record = result ? result->firstChild("AppVersionData") : nullptr;
    if (!record) return platform::Value(platform::Value::Dictionary{});
    return XML_obj::parseCompanySettings(*record);
}

platform::Value companySettings(const platform::xml::Element* result) {
    if (!result) return platform::Value(platform::Value::Dictionary{});
    return XML_obj::parseCompanySettings(*result);
}

platform::Value logoutText(const platform::xml::Element* result) {
    const std::string text = result ? result->text() : std::string();
    return platform::Value(text.empty() ? std::string("FALSE") : text);
}

}  // namespace

const SoapDeclaration<GetConfiguredCompanies>& GetConfiguredCompanies::declaration() {
    using Self = GetConfiguredCompanies;
    static const SoapDeclaration<Self> declaration{
        {"GetConfiguredCompanies", "ISettings", kSettingsService},
        {},
        recordResult(&Self::configuredCompaniesArray, platform::Value::Kind::List, &untrimmedTexts),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetBindedServiceCenters>& GetBindedServiceCenters::declaration() {
    using Self = GetBindedServiceCenters;
    static const SoapDeclaration<Self> declaration{
        {"GetServiceCenterwithEmployeeNoandCompany", "IAuthentication", kAuthenticationService},
        {
            text("EmployeeNo", &Self::employeeNo),
            text("Company", &Self::companyName),
            text("ADEnabled", +[](const Self& r) { return std::string(r.ADEnabled == "true" ? "ad" : "localdb"); }),
        },
        {},
        true,
    };
    return declaration;
}

platform::Value GetBindedServiceCenters::parseXMLData() {
    platform::Value::List records;
    if (const platform::xml::Element* result = resultElement()) {
        for (const platform::xml::Element* entry : result->children("KeyValueOfstringstring")) {
            records.push_back(serviceCenterRecord(Common::stringtrim(entry->textOfFirstChild("Key").value_or("")),
                                                  entry->textOfFirstChild("Value").value_or("")));
        }
    }
    std::stable_sort(records.begin(), records.end(), [](const platform::Value& a, const platform::Value& b) {
        return a["Key"].stringValue() < b["Key"].stringValue();
    });
    return platform::Value(std::move(records));
}

bool GetBindedServiceCenters::storeResult(platform::Value& value) {
    if (!value.isList()) return false;
    getServiceCenters = serviceCenters(value);
    return true;
}

const SoapDeclaration<GetActiveServiceCenter>& GetActiveServiceCenter::declaration() {
    using Self = GetActiveServiceCenter;
    static const SoapDeclaration<Self> declaration{
        {"GetActiveServiceCenter", "ISettings", kSettingsService},
        {
            text("company", &Self::company),
            text("aciveFlag", &Self::aciveFlagBool),
            text("DataLanguage", &Self::dataLanguage),
        },
        {},
        true,
    };
    return declaration;
}

platform::Value GetActiveServiceCenter::parseXMLData() {
    platform::Value::List records;
    if (const platform::xml::Element* result = resultElement()) {
        for (const platform::xml::Element* child : result->children()) {
            records.push_back(serviceCenterRecord(Common::stringtrim(child->textOfFirstChild("ServiceCenterCode").value_or("")),
                                                  child->textOfFirstChild("ServiceCenterName").value_or("")));
        }
    }
    return platform::Value(std::move(records));
}

bool GetActiveServiceCenter::storeResult(platform::Value& value) {
    if (!value.isList()) return false;
    arrServiceCenters = serviceCenters(value);
    return true;
}

const SoapDeclaration<GetAppVersionsData>& GetAppVersionsData::declaration() {
    using Self = GetAppVersionsData;
    static const SoapDeclaration<Self> declaration{
        {"GetAppVersions", "ISettings", kSettingsService},
        {
            text("AppPlatform", +[](const Self&) { return std::string("ios"); }),
            text("IsActive", +[](const Self&) { return std::string("true"); }),
        },
        recordResult(&Self::responseDict, platform::Value::Kind::Dictionary, &appVersionRecord),
        false,
    };
    return declaration;
}

std::string GetAppVersionsData::baseURL() const {
    return (settingsBaseURL.empty() ? storedBaseURL() : settingsBaseURL) + kSettingsService;
}

const SoapDeclaration<GetSettings>& GetSettings::declaration() {
    using Self = GetSettings;
    static const SoapDeclaration<Self> declaration{
        {"GetSettings", "ISettings", kSettingsService},
        {},
        recordResult(&Self::received, platform::Value::Kind::Dictionary, nullptr),
        true,
    };
    return declaration;
}

platform::Value GetSettings::parseXMLData() {
    platform::Value::Dictionary settings;
    const platform::xml::Element* result = resultElement();
    if (!result) return platform::Value(std::move(settings));
    for (const platform::xml::Element* child : result->children()) {
        const std::string name(child->name());
        if (name == "EditedReasonCode") {
            platform::Value::List codes;
            for (const platform::xml::Element* code : child->children()) codes.emplace_back(code->text());
            settings[name] = platform::Value(std::move(codes));
        } else if (name == "EnvironmentCode") {
            appEnvironment = child->text();
        } else if (name == "AutoPopulatTechNameOnSignoff") {
            autoPopulateName = child->text();
        } else if (name == "ADCheck") {
            const std::string mode = child->text();
            if (mode == "localdb" || mode.empty()) {
                isADUser = "false";
            } else if (mode == "ad") {
                isADUser = "true";
            } else if (mode == "azuread") {
                isADUser = "azuread";
            }
        } else if (name == "LDAPValidateBy") {
            validateBy = child->text();
        } else if (name == "HLT") {
            settings[name] = XMLOBJ_Common::onelevelxml2obj(*child);
        } else if (name == "TimeZones" || name == "htThemes") {
            settings[name] = XMLOBJ_Common::twolevelxml2obj(*child);
        } else {
            // A repeated name keeps the first element's text; an empty one stays absent.
            std::string text = result->textOfFirstChild(name).value_or("");
            if (text.empty()) {
                settings.erase(name);
            } else {
                settings[name] = platform::Value(std::move(text));
            }
        }
    }
    return platform::Value(std::move(settings));
}

bool GetSettings::storeResult(platform::Value& value) {
    const platform::Value::Dictionary* settings = value.dictionaryPtr();
    if (!settings) return false;
    technicianbool = settings->count("TechnicianAcrossTheCompanies") ? "1" : "0";
    AppDelegate::shared()->settings = SettingsBO::create(*settings);
    received = std::move(value);
    return true;
}

const SoapDeclaration<GetCompanySettings>& GetCompanySettings::declaration() {
    using Self = GetCompanySettings;
    static const SoapDeclaration<Self> declaration{
        {"GetCompanySettings", "ISettings", kSettingsService},
        {text("DictKey", &Self::company)},
        recordResult(&Self::result, platform::Value::Kind::Dictionary, &companySettings),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetCompaniesSettings>& GetCompaniesSettings::declaration() {
    using Self = GetCompaniesSettings;
    static const SoapDeclaration<Self> declaration{
        {"GetCompaniesSettings", "ISettings", kSettingsService},
        {},
        recordResult(&Self::result, platform::Value::Kind::List, eachChild<&XML_obj::parseCompaniesSettings>),
        true,
    };
    return declaration;
}

const SoapDeclaration<Logout>& Logout::declaration() {
    using Self = Logout;
    static const SoapDeclaration<Self> declaration{
        {"Logout", "IAuthentication", kAuthenticationService},
        {
            text("employeeno", &Self::username),
            text("company", &Self::company),
            text("appServiccenter", &Self::servicecenter),
            text("Computername", &Self::computerName),
        },
        textResult(&Self::logoutResponse, &logoutText),
        true,
    };
    return declaration;
}

}  // namespace corvanta
