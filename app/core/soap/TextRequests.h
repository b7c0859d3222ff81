#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the text service ("ServiceText/ServiceTextService.svc", IServiceText).

// The equipment text of a unit in one culture; an empty text is a success.
class GetEquipmentText final : public SoapRequest<GetEquipmentText> {
public:
    std::string company, unitNo, cultureID, employeeNo;
    std::string stringresponse;  // result

    static const SoapDeclaration<GetEquipmentText>& declaration();
};

// Writes an order segment's debrief texts. The outcome is a text, not errorText: the localised
// "SegmentTextSuccessMessage" when the back office answered "true", else the localised
// "AMInvalidError"; callers compare it.
class SetText final : public SoapRequest<SetText> {
public:
    std::string text;  // from textFragment()
    std::string companyNo, employeeNo;
    std::string stringresponse;  // result

    static const SoapDeclaration<SetText>& declaration();
    platform::Value parseXMLData() override;

    // The text data contract of a text dictionary: the identifying keys and the edit flags
    // always, each text only when its flag reads true; values trimmed.
    static std::string textFragment(const platform::Value& texts);
};

}  // namespace corvanta
