#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the communication service
// ("ServiceManager/CommunicationService.svc", ICommunication): video calls between technicians.

// Records a call from the signed-in technician to another employee about an order segment.
class ConnectUsers final : public SoapRequest<ConnectUsers> {
public:
    std::string fromEmployeeCode, fromEmployeeName, toEmployeeCode, toEmployeeName;
    std::string communicationType, callerDeviceInfo, communicationID, status;
    std::string company, serviceCenter, so, sos, startTime, endTime;
    platform::Value dictResponse;  // result: dictionary

    static const SoapDeclaration<ConnectUsers>& declaration();
};

// The access token of a call room for the signed-in technician.
class GetATForEmployee final : public SoapRequest<GetATForEmployee> {
public:
    std::string employeeCode, roomNo;
    platform::Value dictResponse;  // result: dictionary holding the room's token

    static const SoapDeclaration<GetATForEmployee>& declaration();
};

}  // namespace corvanta
