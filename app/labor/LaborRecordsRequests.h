#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

class Employee;

// Requests of the labor-records screens.

// The technicians matching a typed text ("OrganisationManager/EmployeeService.svc", IEmployee).
class GetAllTechician final : public SoapRequest<GetAllTechician> {
public:
    std::string company, serviceCenter, employeeNo, role, searchText, dataLanguage;
    std::vector<std::shared_ptr<Employee>> techArray;  // result, in reply order

    static const SoapDeclaration<GetAllTechician>& declaration();

protected:
    bool storeResult(platform::Value& value) override;
};

}  // namespace corvanta
