#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Video-call requests of the communication service
// ("ServiceManager/CommunicationService.svc", ICommunication).

// One page of a technician's call history.
class GetHistoryForVideoChat final : public SoapRequest<GetHistoryForVideoChat> {
public:
    std::string employeecode, index, pageSize, company, dataLanguage;
    platform::Value arrResponse;  // result: list of calls

    static const SoapDeclaration<GetHistoryForVideoChat>& declaration();
};

// The users that can be called about an order segment.
class GetUsersForVideoChat final : public SoapRequest<GetUsersForVideoChat> {
public:
    std::string employeecode, company, serviceCenter, foremanCode, so, sos, dataLanguage;
    platform::Value arrResponse;  // result: list of users

    static const SoapDeclaration<GetUsersForVideoChat>& declaration();
};

// Users matching a typed text.
class SearchUserForVideoChat final : public SoapRequest<SearchUserForVideoChat> {
public:
    std::string employeecode, searchText;
    platform::Value arrResponse;  // result: list of users

    static const SoapDeclaration<SearchUserForVideoChat>& declaration();
};

// Ends a call (operation "DisConnectUsers").
class DisconnectUsers final : public SoapRequest<DisconnectUsers> {
public:
    std::string fromEmployeeCode, toEmployeeCode, roomName, communicationID, status, company, so, sos, serviceCenter;
    std::string disconnectResponse;  // result, "" when the reply has none

    static const SoapDeclaration<DisconnectUsers>& declaration();
};

}  // namespace corvanta
