#pragma once

#include <cstdint>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// The debrief texts of an order segment in one language ("ServiceText/ServiceTextService.svc",
// IServiceText): "ComplaintText", "CauseText", "CorrectionText", "CoverageText", "GeneralText".
class GetText final : public SoapRequest<GetText> {
public:
    // Text-selection data contract: "EmployeeNo", "Language", "SONo", "SOSegmentNo".
    std::string order;
    std::string companyNo, employeeNo;
    std::int32_t serviceTextType = 0;
    platform::Value dict_response;  // result: dictionary, empty when the reply holds no text

    static const SoapDeclaration<GetText>& declaration();
};

}  // namespace corvanta
