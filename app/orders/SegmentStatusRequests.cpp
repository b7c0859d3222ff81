#include "app/orders/SegmentStatusRequests.h"

#include "app/core/base/Common.h"
#include "app/core/soap/SoapNamespaces.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

using platform::Value;

const SoapDeclaration<UpdateSOSStatus>& UpdateSOSStatus::declaration() {
    static const SoapDeclaration<UpdateSOSStatus> declaration{
        {"UpdateSOSStatus", "IServiceOrder", "ServiceManager/ServiceOrderService.svc"},
        {},  // built by soapBody: the order element declares its prefix only
        SoapResult<UpdateSOSStatus>{},
        false,
    };
    return declaration;
}

std::string UpdateSOSStatus::soapBody() {
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    writer.text("company", company);
    writer.text("isComplete", isComplete);
    writer.text("EmployeeNo", empNo);
    writer.text("ForemanCode", foremanCode);
    writer.text("EmployeeName", empName);
    writer.text("CultureID", cultureId);
    writer.prefixedFragment("objSelectedOrder", DataContract::CorvantaManager, soObj);
    writer.text("DataLanguage", dataLanguage);
    writer.text("IsContinue", isContinue);
    return writer.finish();
}

// The result text cut at every "|"; no text gives no messages.
Value UpdateSOSStatus::parseXMLData() {
    const platform::xml::Element* result = resultElement();
    const std::string text = result ? result->text() : std::string();
    Value::List messages;
    if (!text.empty()) {
        std::size_t from = 0;
        while (true) {
            const std::size_t bar = text.find('|', from);
            messages.emplace_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
    }
    return Value(std::move(messages));
}

void UpdateSOSStatus::parse() {
    if (isError()) {
        fileRefusal(errormsg, false);
        return;
    }
    resultarray = parseXMLData();
    if (!AppDelegate::shared()->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(Value::dictionary({{"Method", Value("jumptohome")}}));
    }
}

}  // namespace corvanta
