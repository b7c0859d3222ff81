#include "app/core/soap/AuthenticationRequests.h"

#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"

namespace corvanta {

const SoapDeclaration<SavePushData>& SavePushData::declaration() {
    using Self = SavePushData;
    static const SoapDeclaration<Self> declaration{
        {"SaveDeviceDetails", "IAuthentication", "OrganisationManager/AuthenticationService.svc"},
        {
            accessToken(),
            text("DeviceToken", &Self::devicetoken),
            text("EmployeeId", &Self::empid),
            fragment("Company", DataContract::Arrays, &Self::company),
            text("DeviceType", &Self::devicetype),
            text("status", &Self::flag),
            text("VoipDeviceToken", &Self::voipdevicetoken),
            text("Model", &Self::model),
            text("OS", &Self::osversion),
            text("MoreInfo", &Self::moreinfo),
        },
        {},
        true,
    };
    return declaration;
}

void SavePushData::parse() {
    if (!isError()) return;
    const platform::Value message = parseErrorXMLData();
    platform::debugLog("error save SavePushData" + message.stringValue());
    // A fault without a message still fails (AMInvalidError), so the caller never takes it
    // for a registration.
    BaseDO::parse();
}

std::string SavePushData::companyFragment(const platform::Value::List& companies) {
    const auto app = AppDelegate::shared();
    if (app->isADUser == "azuread") return SoapBodyWriter::member("d4p1", "string", app->emp->text("Company"));
    std::string out;
    for (const platform::Value& company : companies) out += SoapBodyWriter::member("d4p1", "string", company.stringValue());
    return out;
}

}  // namespace corvanta
