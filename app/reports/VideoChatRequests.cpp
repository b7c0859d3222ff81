#include "app/reports/VideoChatRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

constexpr const char* kCommunicationService = "ServiceManager/CommunicationService.svc";

}  // namespace

const SoapDeclaration<GetHistoryForVideoChat>& GetHistoryForVideoChat::declaration() {
    using Self = GetHistoryForVideoChat;
    static const SoapDeclaration<Self> declaration{
        {"GetHistoryForVideoChat", "ICommunication", kCommunicationService},
        {
            accessToken(),
            text("employeecode", &Self::employeecode),
            text("index", &Self::index),
            text("PageSize", &Self::pageSize),
            text("Company", &Self::company),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetUsersForVideoChat>& GetUsersForVideoChat::declaration() {
    using Self = GetUsersForVideoChat;
    static const SoapDeclaration<Self> declaration{
        {"GetUsersForVideoChat", "ICommunication", kCommunicationService},
        {
            accessToken(),
            text("employeecode", &Self::employeecode),
            text("Company", &Self::company),
            text("ServiceOrder", &Self::so),
            text("Segment", &Self::sos),
            text("ServiceCenter", &Self::serviceCenter),
            text("ForemanCode", &Self::foremanCode),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<SearchUserForVideoChat>& SearchUserForVideoChat::declaration() {
    using Self = SearchUserForVideoChat;
    static const SoapDeclaration<Self> declaration{
        {"SearchUserForVideoChat", "ICommunication", kCommunicationService},
        {
            accessToken(),
            text("SearchText", &Self::searchText),
            text("EmployeeCode", &Self::employeecode),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<DisconnectUsers>& DisconnectUsers::declaration() {
    using Self = DisconnectUsers;
    static const SoapDeclaration<Self> declaration{
        {"DisConnectUsers", "ICommunication", kCommunicationService},
        {
            accessToken(),
            text("fromEmployeeCode", &Self::fromEmployeeCode),
            text("toEmployeeCode", &Self::toEmployeeCode),
            text("RoomName", &Self::roomName),
            text("CommunicationID", &Self::communicationID),
            text("Status", &Self::status),
            text("Company", &Self::company),
            text("ServiceOrder", &Self::so),
            text("ServiceOrderSeg", &Self::sos),
            text("serviceCenter", &Self::serviceCenter),
        },
        textResult(&Self::disconnectResponse),
        true,
    };
    return declaration;
}

}  // namespace corvanta
