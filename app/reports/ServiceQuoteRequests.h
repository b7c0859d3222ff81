#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of service quotes and their look-ups. Each row is one flat record.

// The quote settings of a company and service centre ("ServiceManager/ServiceOrderService.svc").
class ServiceQuoteSettings final : public SoapRequest<ServiceQuoteSettings> {
public:
    std::string employeeNo, company, ServiceCentre;
    platform::Value arrResponse;  // result: list of settings rows

    static const SoapDeclaration<ServiceQuoteSettings>& declaration();
};

// A technician's request for a quote. An empty item list or order is sent as a nil element.
class SaveServiceQuoteRequest final : public SoapRequest<SaveServiceQuoteRequest> {
public:
    std::string empobj, unitObj, customerObj;  // data-contract fragments
    std::string mobileNos, emailIds, notes, isEqExists;
    std::string items;            // data-contract fragment, may be empty
    std::string serviceorderobj;  // data-contract fragment, may be empty
    platform::Value arrResponse;  // result: list of result rows

    static const SoapDeclaration<SaveServiceQuoteRequest>& declaration();
    std::string soapBody() override;
};

// Tasks matching a typed text ("ServiceManager/TaskService.svc", ITask).
class GetAllTask final : public SoapRequest<GetAllTask> {
public:
    std::string company, searchText;
    std::string excludePredefinedTasks;  // "true" or "false"
    std::string employeeNo, dataLanguage;
    platform::Value tasksarray;  // result: list of tasks

    static const SoapDeclaration<GetAllTask>& declaration();
};

// Units and models matching a typed text; sends the signed-in employee's number itself.
class GetUnitDetails final : public SoapRequest<GetUnitDetails> {
public:
    std::string company, searchText, noofrecords, dataLanguage;
    platform::Value arrResponse;  // result: list of units

    static const SoapDeclaration<GetUnitDetails>& declaration();
};

// Customers matching a typed text ("OrganisationManager/CustomerService.svc").
class GetCustomerDetails final : public SoapRequest<GetCustomerDetails> {
public:
    std::string company, searchText, noofrecords, employeeNo, dataLanguage;
    platform::Value arrResponse;  // result: list of customers

    static const SoapDeclaration<GetCustomerDetails>& declaration();
};

// Employees matching a typed text ("OrganisationManager/EmployeeService.svc").
class GetEmployeeDetails final : public SoapRequest<GetEmployeeDetails> {
public:
    std::string company, searchText, noofrecords, employeeNo, dataLanguage;
    platform::Value arrResponse;  // result: list of employees

    static const SoapDeclaration<GetEmployeeDetails>& declaration();
};

// The segment numbers of an order, as trimmed texts.
class GetServiceOrderSegments final : public SoapRequest<GetServiceOrderSegments> {
public:
    std::string companyNo, employeeNo, serviceOrder;
    platform::Value arrResponse;  // result: list of texts

    static const SoapDeclaration<GetServiceOrderSegments>& declaration();
};

}  // namespace corvanta
