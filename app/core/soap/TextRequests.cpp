#include "app/core/soap/TextRequests.h"

#include <string_view>

#include "app/core/support/LocalizeManager.h"

namespace corvanta {

namespace {

constexpr const char* kServiceTextService = "ServiceText/ServiceTextService.svc";

// White space and line breaks removed at both ends.
std::string trimmedText(const std::string& text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

const SoapDeclaration<GetEquipmentText>& GetEquipmentText::declaration() {
    using Self = GetEquipmentText;
    static const SoapDeclaration<Self> declaration{
        {"GetEquipmentText", "IServiceText", kServiceTextService},
        {
            accessToken(),
            text("Company", &Self::company),
            text("UnitNo", &Self::unitNo),
            text("CultureID", &Self::cultureID),
            text("EmployeeNo", &Self::employeeNo),
        },
        textResult(&Self::stringresponse),
        true,
    };
    return declaration;
}

const SoapDeclaration<SetText>& SetText::declaration() {
    using Self = SetText;
    static const SoapDeclaration<Self> declaration{
        {"SetText", "IServiceText", kServiceTextService},
        {
            accessToken(),
            fragment("text", DataContract::ServiceText, &Self::text),
            SoapRequest::text("companyNo", &Self::companyNo),
            SoapRequest::text("employeeNo", &Self::employeeNo),
        },
        textResult(&Self::stringresponse),
        true,
    };
    return declaration;
}

platform::Value SetText::parseXMLData() {
    const platform::xml::Element* result = resultElement();
    const bool saved = result && result->text() == "true";
    return platform::Value(LocalizeManager::localizedStringForKey(saved ? "SegmentTextSuccessMessage" : "AMInvalidError"));
}

std::string SetText::textFragment(const platform::Value& texts) {
    struct Key {
        const char* name;
        const char* editFlag;  // the text goes only when this reads true
    };
    static constexpr Key keys[] = {
        {"EmployeeNo", nullptr},        {"Language", nullptr},
        {"SONo", nullptr},              {"SOSegmentNo", nullptr},
        {"CauseText", "isCauseEdit"},   {"ComplaintText", "isComplaintEdit"},
        {"CorrectionText", "isCorrectionEdit"}, {"CoverageText", "isCoverageEdit"},
        {"GeneralText", "isGeneralEdit"},
        {"isCauseEdit", nullptr},       {"isComplaintEdit", nullptr},
        {"isCorrectionEdit", nullptr},  {"isCoverageEdit", nullptr},
        {"isGeneralEdit", nullptr},
    };
    std::string out;
    for (const Key& key : keys) {
        if (key.editFlag && !texts[key.editFlag].boolValue()) continue;
        out += SoapBodyWriter::member("d4p1", key.name, trimmedText(texts[key.name].stringValue()));
    }
    return out;
}

}  // namespace corvanta
