#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the common-components service
// ("CommonComponentsManager/CommonComponentService.svc", ICommonComponents).

// Reports a caught exception to the back office's exception log. Sends no access token.
class LogException final : public SoapRequest<LogException> {
public:
    std::string exceptionType, message, source, stackTrace, targetSite, applicationName;
    std::string company, serviceCenter, employeeNo;
    platform::Value::Dictionary dictExtraData;
    std::string stringresponse;  // result

    static const SoapDeclaration<LogException>& declaration();
};

}  // namespace corvanta
