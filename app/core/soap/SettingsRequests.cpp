#include "app/core/soap/SettingsRequests.h"

#include "app/core/base/Common.h"
#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

constexpr const char* kSettingsService = "Settings/SettingsService.svc";

}  // namespace

const SoapDeclaration<GetADData>& GetADData::declaration() {
    using Self = GetADData;
    static const SoapDeclaration<Self> declaration{
        {"GetADData", "ISettings", kSettingsService},
        {},
        textResult(&Self::isADUser),
        true,
    };
    return declaration;
}

std::string GetADData::baseURL() const {
    return (settingsBaseURL.empty() ? storedBaseURL() : settingsBaseURL) + kSettingsService;
}

platform::Value GetADData::parseXMLData() {
    std::string mode = "false";
    if (const platform::xml::Element* result = resultElement()) {
        for (const platform::xml::Element* entry : result->children("KeyValueOfstringstring")) {
            const std::string key = Common::stringtrim(entry->textOfFirstChild("Key").value_or(""));
            std::string value = entry->textOfFirstChild("Value").value_or("");
            if (key == "ADCheck") {
                mode = value.empty() ? "false" : std::move(value);
            } else if (key == "Environment") {
                appEnvironment = std::move(value);
            } else if (key == "ValidateBy") {
                validateBy = std::move(value);
            }
        }
    }
    return platform::Value(std::move(mode));
}

const SoapDeclaration<GetERPCultureID>& GetERPCultureID::declaration() {
    using Self = GetERPCultureID;
    static const SoapDeclaration<Self> declaration{
        {"GetERPCultureID", "ISettings", kSettingsService},
        {},
        recordResult(&Self::cultureIDDetails, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
