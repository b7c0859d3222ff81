#pragma once

#include <optional>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Completes or releases an order segment ("ServiceManager/ServiceOrderService.svc",
// IServiceOrder). The back office answers with its check messages joined by "|". Its refusal
// lands in errormsg as sent, never in errorText, so the transport's own fault reactions do
// not take it and the caller always hears of it.
class UpdateSOSStatus final : public SoapRequest<UpdateSOSStatus> {
public:
    std::string company, isComplete, empNo, foremanCode, empName, cultureId, dataLanguage, isContinue;
    std::string soObj;  // order data-contract fragment
    platform::Value resultarray = platform::Value(platform::Value::List{});  // texts; empty: success
    std::optional<std::string> errormsg;

    static const SoapDeclaration<UpdateSOSStatus>& declaration();
    std::string soapBody() override;
    platform::Value parseXMLData() override;
    void parse() override;
};

}  // namespace corvanta
