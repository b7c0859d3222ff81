#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/core/soap/SoapRequest.h"
#include "app/orders/SegmentTaskRequests.h"
#include "platform/Value.h"

namespace corvanta {

class Employee;
class SegmentBO;

// Shift and work requests of the labor entry. The clock requests answer with the employee
// record as the back office holds it after the action; it replaces the signed-in record
// (keeping the access rights, which never travel), is stored, and its time-zone offset noted.

// A clock request: its reply, the employee record, replaces the signed-in one and keeps the
// access rights in force when the request was written.
template <class Self>
class ClockRequest : public SoapRequest<Self> {
public:
    platform::Value parseXMLData() override;
    void parse() override;

protected:
    // Called while the body is written.
    void keepAccessRights();

private:
    platform::Value accessRights_;
    std::shared_ptr<Employee> employee_;
};

// Clocks the technician in ("OrganisationManager/AuthenticationService.svc", IAuthentication).
class ClockIn final : public ClockRequest<ClockIn> {
public:
    std::string company, appServiceCenter, empobj, startTime;

    static const SoapDeclaration<ClockIn>& declaration();
    std::string soapBody() override;
};

// Clocks the technician out ("OrganisationManager/AuthenticationService.svc", IAuthentication).
class ClockOut final : public ClockRequest<ClockOut> {
public:
    std::string empobj;  // employee data-contract fragment
    std::string company, appServiceCenter, computerName, createdBy, endTime, outFrom;
    std::optional<std::string> MealIdleServiceCenter;

    static const SoapDeclaration<ClockOut>& declaration();
    std::string soapBody() override;
};

// Makes the lunch order of a meal break for a company and service centre
// ("ServiceManager/ServiceOrderService.svc", IServiceOrder). ServiceOrder is the order record.
class CreateLunchOrder final : public SoapRequest<CreateLunchOrder> {
public:
    std::string companyName, ServiceCenter, TimeZone, empNo;
    platform::Value ServiceOrder;

    void setServiceCenter(std::string serviceCenter) { ServiceCenter = std::move(serviceCenter); }
    static const SoapDeclaration<CreateLunchOrder>& declaration();
};

// Makes the meal task on a lunch order; lunchtask is the task record.
class CreateLunchTask final : public SoapRequest<CreateLunchTask> {
public:
    std::string companyName, ServiceCenter, TimeZone, empNo;
    std::string objServiceOrder;  // data-contract fragment of the lunch order
    platform::Value lunchtask;

    void setServiceCenter(std::string serviceCenter) { ServiceCenter = std::move(serviceCenter); }
    static const SoapDeclaration<CreateLunchTask>& declaration();
};

// Clocks out of the current clock-in and in to another company and service centre.
class ClockOutClockIn final : public ClockRequest<ClockOutClockIn> {
public:
    std::string currentuser;  // employee data-contract fragment
    std::string outFrom, computername1, newclockincompany, newclockinservicecenter, createdBy, endTime;
    std::optional<std::string> MealIdleServiceCenter;

    static const SoapDeclaration<ClockOutClockIn>& declaration();
    std::string soapBody() override;
};

// Starts work on an order segment ("ServiceManager/ServiceOrderService.svc", IServiceOrder).
class StartSegment final : public SoapRequest<StartSegment> {
public:
    std::string empobj, objserviceorder;  // data-contract fragments
    std::string appServiceCenter, company, startTime;

    static const SoapDeclaration<StartSegment>& declaration();
    std::string soapBody() override;
    platform::Value parseXMLData() override;
    void parse() override;

private:
    std::shared_ptr<SegmentBO> segment_;
};

// Ends the running task, with the labor details as key/value pairs (nil when none).
class EndTask final : public SoapRequest<EndTask>, public WorkEndFields {
public:
    std::string endTask;  // data-contract fragment

    static const SoapDeclaration<EndTask>& declaration();
    std::string soapBody() override;
    platform::Value parseXMLData() override;
    void parse() override;

private:
    std::shared_ptr<SegmentBO> segment_;
};

}  // namespace corvanta
