#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the settings service ("Settings/SettingsService.svc", ISettings). Both are sent
// without an access token, before sign-in.

// How the back office signs its users in, its environment and how it validates users.
class GetADData final : public SoapRequest<GetADData> {
public:
    // The server to ask; empty means the stored one (a typed address is tried before it is stored).
    std::string settingsBaseURL;
    std::string isADUser;  // result: the directory sign-in mode, "false" when none is given
    std::string appEnvironment, validateBy;

    static const SoapDeclaration<GetADData>& declaration();
    std::string baseURL() const override;
    platform::Value parseXMLData() override;
};

// The back office's cultures ("CultureID", "ERPCultureID", ...).
class GetERPCultureID final : public SoapRequest<GetERPCultureID> {
public:
    platform::Value cultureIDDetails;  // result: list of culture records

    static const SoapDeclaration<GetERPCultureID>& declaration();
};

}  // namespace corvanta
