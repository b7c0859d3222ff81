#pragma once

#include <cstdint>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of order creation and segment editing ("ServiceManager/ServiceOrderService.svc",
// IServiceOrder). The look-ups answer one flat record per row.

// Job codes matching a typed text.
class GetJobCodes final : public SoapRequest<GetJobCodes> {
public:
    std::string employeeNo, company, searchText, dataLanguage;
    platform::Value arrResponse;  // result: list of job codes

    static const SoapDeclaration<GetJobCodes>& declaration();
};

// Service types matching a typed text.
class GetServiceTypes final : public SoapRequest<GetServiceTypes> {
public:
    std::string employeeNo, company, searchText, dataLanguage;
    platform::Value arrResponse;  // result: list of service types

    static const SoapDeclaration<GetServiceTypes>& declaration();
};

// Warranties of a segment. The data language sent is always "en_US".
class GetSegmentDetailsForAutoSuggest final : public SoapRequest<GetSegmentDetailsForAutoSuggest> {
public:
    std::string searchText, NoOfRecords, showAll, serviceOrderNo, segmentNo, unitNo, segmentType, company, employeeNo;
    std::string dataLanguage;  // not sent
    platform::Value arrResponse;  // result: list of warranty records

    static const SoapDeclaration<GetSegmentDetailsForAutoSuggest>& declaration();
};

// Manufacturers matching a typed text. The data language sent is always "en_US".
class GetOEMForAutoSuggest final : public SoapRequest<GetOEMForAutoSuggest> {
public:
    std::string searchText, NoOfRecords, company, employeeNo;
    std::string dataLanguage;  // not sent
    platform::Value arrResponse;  // result: list of manufacturers

    static const SoapDeclaration<GetOEMForAutoSuggest>& declaration();
};

// Job groups, of a model when byModel is 1.
class GetJobGroups final : public SoapRequest<GetJobGroups> {
public:
    std::string employeeNo, company;
    std::int32_t byModel = 0;
    std::string model, manufacturer, searchText, dataLanguage;
    platform::Value arrResponse;  // result: list of job groups

    static const SoapDeclaration<GetJobGroups>& declaration();
};

// Addresses of a business partner (operation "GetAllAddresses").
class GetBusinessPartnerAddress final : public SoapRequest<GetBusinessPartnerAddress> {
public:
    std::string employeeNo, businessPartnerID, company, searchText;
    std::int32_t isLookup = 0;
    std::string dataLanguage;
    platform::Value arrResponse;  // result: list of addresses

    static const SoapDeclaration<GetBusinessPartnerAddress>& declaration();
};

// Creates an order, or adds a segment to one.
class CreateNewServiceOrder final : public SoapRequest<CreateNewServiceOrder> {
public:
    std::string empObj;           // employee data-contract fragment
    std::string serviceOrderObj;  // order data-contract fragment
    platform::Value responseDict;  // result: key/value pairs of the reply, empty when none

    static const SoapDeclaration<CreateNewServiceOrder>& declaration();
};

// Saves the edited details of one segment. The outcome is the reply's text ("true" when the
// back office took it); a fault message reaches errorText unchanged.
class UpdateSegmentDetails final : public SoapRequest<UpdateSegmentDetails> {
public:
    std::string employeeNo, company, orderNo, segmentNo, segmentType, chargeableDepartment, serviceType,
        warrantyCode, OEM, DrovanePAPIKey, customerPO;
    std::string stringresponse;  // result

    static const SoapDeclaration<UpdateSegmentDetails>& declaration();
};

}  // namespace corvanta
