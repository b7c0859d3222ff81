#pragma once

#include <cstdint>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of equipment search, history and customers.

// One page of a unit's service history narrowed by order number and dates
// ("ServiceManager/EquipmentService.svc").
class SearchEquipmentLinkedServiceOrders final : public SoapRequest<SearchEquipmentLinkedServiceOrders> {
public:
    std::string unitNumber, pagestart, rowcount, ordernumber;
    // "dd-MMM-yyyy"; sent as "yyyy-MM-dd'T'HH:mm:ss" (the to-date up to 23:59:59), or marked nil
    // when empty. A date that cannot be read is sent empty and marked nil as well.
    std::string fromdate, todate;
    std::string company, employeeNo;
    std::string empobj;  // employee data-contract fragment
    platform::Value ordersarray;  // result: list of order records

    static const SoapDeclaration<SearchEquipmentLinkedServiceOrders>& declaration();
    std::string soapBody() override;
};

// Where a unit stands: element name -> trimmed text, or a nested record.
class GetEquipmentLocation final : public SoapRequest<GetEquipmentLocation> {
public:
    std::string unitnumber, company, employeeNo, dataLanguage;
    platform::Value dictLocation;  // result: dictionary

    static const SoapDeclaration<GetEquipmentLocation>& declaration();
};

// The contact persons of a business partner ("ServiceManager/ServiceOrderService.svc").
class GetCustomerContactDetails final : public SoapRequest<GetCustomerContactDetails> {
public:
    std::string so, bpid, company, employeeNo, dataLanguage;
    platform::Value arrResponse;  // result: list of contacts; null after a failure

    static const SoapDeclaration<GetCustomerContactDetails>& declaration();
};

// The details of one unit as one flat record.
class GetEquipmentDetails final : public SoapRequest<GetEquipmentDetails> {
public:
    std::string unitnumber, company, so, employeeNo, dataLanguage;
    std::int32_t sos = 0;
    platform::Value dictResponse;  // result: dictionary

    static const SoapDeclaration<GetEquipmentDetails>& declaration();
};

// The lines of business to choose from ("ServiceManager/ServiceOrderService.svc").
class GetLineOfBusinesses final : public SoapRequest<GetLineOfBusinesses> {
public:
    std::string employeeNo, company, searchText, dataLanguage;
    platform::Value arrResponse;  // result: list with "LineOfBusinessCode", "LineOfBusinessDesc"

    static const SoapDeclaration<GetLineOfBusinesses>& declaration();
};

// One page of a customer's equipment, for look-ups and for adding equipment.
class GetCustomerEquipmentDetails final : public SoapRequest<GetCustomerEquipmentDetails> {
public:
    std::string employeeNo, company, searchtext, customer, dataLanguage;
    std::int32_t isLookup = 0, index = 0, pageSize = 0, isAddEquipment = 0;
    platform::Value arrResponse;  // result: list of equipment records

    static const SoapDeclaration<GetCustomerEquipmentDetails>& declaration();
};

// Equipment search with filters and paging.
class GetEquipments final : public SoapRequest<GetEquipments> {
public:
    std::string company, searchtext, customer, user, unitNo, serialNo, custMachineCode, ConfigurationCode, dataLanguage;
    std::int32_t noOfrecords = 0, pageIndex = 0, pageSize = 0;
    platform::Value arrResponse;  // result: list of equipment records

    static const SoapDeclaration<GetEquipments>& declaration();
};

// One page of customers matching a typed text ("OrganisationManager/CustomerService.svc").
class GetCustomers final : public SoapRequest<GetCustomers> {
public:
    std::string employeeNo, company, searchtext, dataLanguage;
    std::int32_t isLookup = 0, pageSize = 0, index = 0;
    platform::Value arrResponse;  // result: list of customers

    static const SoapDeclaration<GetCustomers>& declaration();
};

}  // namespace corvanta
