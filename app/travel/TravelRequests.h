#pragma once

#include <memory>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

class SegmentBO;

// Travel requests of the settings and service-order services. The start and end requests
// install the segment the reply returns as the app's running segment, with the travel flags,
// before the caller's completion runs.

// The company's travel set-up ("Settings/SettingsService.svc", ISettings).
class GetTravelDetails final : public SoapRequest<GetTravelDetails> {
public:
    std::string company, dataLanguage;
    // Result: the result's children merged into one dictionary (lists of monthly work orders
    // as lists of records); empty when the result has none.
    platform::Value travelDetails;
    // The text of "ATError" once a fault was read; empty otherwise.
    std::string isParseError;

    static const SoapDeclaration<GetTravelDetails>& declaration();
    void parse() override;
};

// Begins travel ("ServiceManager/ServiceOrderService.svc", IServiceOrder). An empty order or
// travel contract goes as a nil element, a missing map as an empty one.
class StartTravel final : public SoapRequest<StartTravel> {
public:
    std::string empobj, serviceorderobj, triinfo, map;  // data-contract fragments
    std::string company, servicecenter, startTime;

    static const SoapDeclaration<StartTravel>& declaration();
    std::string soapBody() override;
    platform::Value parseXMLData() override;
    void parse() override;

private:
    std::shared_ptr<SegmentBO> segment_;
};

// Ends the running travel with the estimated and actual distance.
class EndTravel final : public SoapRequest<EndTravel> {
public:
    std::string empobj, serviceorderobj;  // data-contract fragments
    std::string company, servicecenter, approvedfrom, computerName, sendforapproval, estimatemiles, actualmiles,
        createdBy, endTime;

    static const SoapDeclaration<EndTravel>& declaration();
    std::string soapBody() override;
    platform::Value parseXMLData() override;
    void parse() override;

private:
    std::shared_ptr<SegmentBO> segment_;
};

// Tells the back office the technician is at the work site ("WorkSiteSMS").
class TravelLocationUpdate final : public SoapRequest<TravelLocationUpdate> {
public:
    std::string isParseError, stringresponse;
    std::string empobj;  // employee data-contract fragment
    std::string so, sos, sendCustomerMsg;

    static const SoapDeclaration<TravelLocationUpdate>& declaration();
    void parse() override;
};

// Tells the back office the expected delay of the travel ("SaveNotification").
class UpdateTravelETA final : public SoapRequest<UpdateTravelETA> {
public:
    std::string isParseError, stringresponse;
    std::string company, serviceCenter, so, sos, estStartTime, estEndTime, lineNo, employeeNo, employeeForemen,
        messageCode;

    static const SoapDeclaration<UpdateTravelETA>& declaration();
    void parse() override;
};

// Choices of the truck-routing inputs: one flat record per row.
class GetAllTomTomMasterData final : public SoapRequest<GetAllTomTomMasterData> {
public:
    std::string employeeNo, cultureID;
    platform::Value result;  // list of records

    static const SoapDeclaration<GetAllTomTomMasterData>& declaration();
};

// The technician's position for the back office ("SaveEmployeeLocation"); only the error
// text of the reply is used.
class LocationUpdates final : public SoapRequest<LocationUpdates> {
public:
    std::string latitude, longitude, employeeNo, company;
    std::string stringresponse;

    static const SoapDeclaration<LocationUpdates>& declaration();
};

}  // namespace corvanta
