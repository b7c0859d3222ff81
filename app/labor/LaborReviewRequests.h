#pragma once

#include <cstdint>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of labor review, approval and manage labor.

// One employee's labor records of one day, running tasks included
// ("ServiceManager/ServiceOrderService.svc", IServiceOrder).
class GetLaborTimeRecordsWithStartedTasks final : public SoapRequest<GetLaborTimeRecordsWithStartedTasks> {
public:
    std::string empobj;  // employee data-contract fragment of the employee asked about
    std::string currentDateString, enteredDateString, company, appServiceCenter, source;
    platform::Value laborTimeRecordsarray;  // result: list of labor records

    static const SoapDeclaration<GetLaborTimeRecordsWithStartedTasks>& declaration();
};

// Approves labor records ("ServiceManager/LaborTimeRecordsService.svc", ILaborTimeRecords).
// A fault message reaches errorText unchanged.
class ApproveLabors final : public SoapRequest<ApproveLabors> {
public:
    std::string company, approver, language, employeeNo;
    // Each entry's leading integer is sent as one d4p1:int.
    platform::Value::List sequenceNos;
    std::string stringResponse;  // result, "" when the reply has none
    bool boolResponse = false;   // stringResponse read as a boolean

    static const SoapDeclaration<ApproveLabors>& declaration();
    void parse() override;
};

// The pay break code of the signed-in employee ("Settings/SettingsService.svc", ISettings);
// a successful reply is also kept in the stored settings.
class Getbreakcode final : public SoapRequest<Getbreakcode> {
public:
    std::string employeeNo;
    std::string breakCode;  // result, "" when the reply has none

    static const SoapDeclaration<Getbreakcode>& declaration();
    void parse() override;
};

// A company's labor master data: list name ("Roles", "Apprentice", "Days") -> code -> text.
class GetLaborMasterData final : public SoapRequest<GetLaborMasterData> {
public:
    std::string company;
    platform::Value result;  // result: dictionary, empty when the reply has none

    static const SoapDeclaration<GetLaborMasterData>& declaration();
};

// The labor records of a date range for review and approval
// ("ServiceManager/LaborTimeRecordsService.svc", ILaborTimeRecords).
class GetALLLaborTimeRecordsForApproveLabor final : public SoapRequest<GetALLLaborTimeRecordsForApproveLabor> {
public:
    std::string employee;  // a technician's number, or "All"
    std::string fromdate, toDate, company;
    // "All", or service-centre codes joined by ","; sent as '01','02'. Empty is sent empty.
    std::string applicationServiceCenter;
    std::string isApprove, serviceOrder;
    std::int32_t pageIndex = 0, pageSize = 0;
    std::string dataLanguage;
    platform::Value laborTimeRecordsarray;  // result: list of labor records

    static const SoapDeclaration<GetALLLaborTimeRecordsForApproveLabor>& declaration();
    // The service-centre list as the body carries it.
    static std::string serviceCenterList(const std::string& codes);
};

}  // namespace corvanta
