#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the authentication service
// ("OrganisationManager/AuthenticationService.svc", IAuthentication).

// Registers the device's push tokens for the signed-in employee and his companies
// (operation "SaveDeviceDetails"). A success is not read, so a bare response will do; only
// errorText tells.
class SavePushData final : public SoapRequest<SavePushData> {
public:
    std::string devicetoken, empid;
    std::string company;  // from companyFragment()
    std::string devicetype = "ios";
    std::string flag, voipdevicetoken, model, osversion, moreinfo;

    static const SoapDeclaration<SavePushData>& declaration();
    void parse() override;
    bool hasResult() const override { return false; }

    // d4p1:string items: the employee record's "Company" alone under directory sign-in
    // ("azuread"), else every entry of `companies` in order.
    static std::string companyFragment(const platform::Value::List& companies);
};

}  // namespace corvanta
