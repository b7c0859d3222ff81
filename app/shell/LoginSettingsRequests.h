#pragma once

#include <string>
#include <vector>

#include "app/core/soap/SoapRequest.h"
#include "app/core/store/BindedServiceCentersBO.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of sign-in and settings: the settings service ("Settings/SettingsService.svc",
// ISettings) and the authentication service ("OrganisationManager/AuthenticationService.svc",
// IAuthentication). None of them carries an access token.

// The companies the back office is configured for.
class GetConfiguredCompanies final : public SoapRequest<GetConfiguredCompanies> {
public:
    platform::Value configuredCompaniesArray;  // result: list of company names, untrimmed

    static const SoapDeclaration<GetConfiguredCompanies>& declaration();
};

// The service centres an employee may choose in one company (operation
// "GetServiceCenterwithEmployeeNoandCompany"), sorted by key.
class GetBindedServiceCenters final : public SoapRequest<GetBindedServiceCenters> {
public:
    std::string employeeNo, companyName;
    // "true" sends "ad", anything else "localdb".
    std::string ADEnabled;
    std::vector<BindedServiceCentersBO> getServiceCenters;  // result

    static const SoapDeclaration<GetBindedServiceCenters>& declaration();
    platform::Value parseXMLData() override;

protected:
    bool storeResult(platform::Value& value) override;
};

// The active service centres of a company, in reply order.
class GetActiveServiceCenter final : public SoapRequest<GetActiveServiceCenter> {
public:
    std::string company, aciveFlagBool, dataLanguage;
    std::vector<BindedServiceCentersBO> arrServiceCenters;  // result

    static const SoapDeclaration<GetActiveServiceCenter>& declaration();
    platform::Value parseXMLData() override;

protected:
    bool storeResult(platform::Value& value) override;
};

// The published app version (operation "GetAppVersions"). A fault message reaches errorText
// unchanged.
class GetAppVersionsData final : public SoapRequest<GetAppVersionsData> {
public:
    std::string employeeNo, cultureID;  // not sent
    // The server to ask; empty means the stored one.
    std::string settingsBaseURL;
    platform::Value responseDict;  // result: the "AppVersionData" record, empty without one

    static const SoapDeclaration<GetAppVersionsData>& declaration();
    std::string baseURL() const override;
};

// The back office's settings: how sign-in works and the general settings record. A reply
// replaces the app's settings record; a fault leaves it alone.
class GetSettings final : public SoapRequest<GetSettings> {
public:
    // Not sent: the callers' traces name them.
    std::string computerName, companyName, serviceCenter;
    // Results kept on the request, never in the settings record.
    std::string appEnvironment;    // "EnvironmentCode"
    std::string validateBy;        // "LDAPValidateBy"
    std::string autoPopulateName;  // "AutoPopulatTechNameOnSignoff"
    // "ADCheck": "localdb" or empty -> "false", "ad" -> "true", "azuread"; another text or
    // no element leaves it empty.
    std::string isADUser;
    // "1" when the settings hold "TechnicianAcrossTheCompanies", else "0".
    std::string technicianbool;
    platform::Value received;  // result: the settings dictionary as installed

    static const SoapDeclaration<GetSettings>& declaration();
    platform::Value parseXMLData() override;

protected:
    bool storeResult(platform::Value& value) override;
};

// The settings of one company.
class GetCompanySettings final : public SoapRequest<GetCompanySettings> {
public:
    std::string company;
    platform::Value result;  // result: setting name -> text

    static const SoapDeclaration<GetCompanySettings>& declaration();
};

// The settings of every company: one {"Company"/"Key", "Value": [settings]} record each.
class GetCompaniesSettings final : public SoapRequest<GetCompaniesSettings> {
public:
    std::string company;  // not sent
    platform::Value result;  // result: list of company-settings records

    static const SoapDeclaration<GetCompaniesSettings>& declaration();
};

// Ends the employee's sign-in on the server; an empty answer reads "FALSE".
class Logout final : public SoapRequest<Logout> {
public:
    std::string username, company, servicecenter, computerName;
    std::string logoutResponse;  // result

    static const SoapDeclaration<Logout>& declaration();
};

}  // namespace corvanta
