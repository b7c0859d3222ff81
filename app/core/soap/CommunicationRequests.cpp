#include "app/core/soap/CommunicationRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

constexpr const char* kCommunicationService = "ServiceManager/CommunicationService.svc";

}  // namespace

const SoapDeclaration<ConnectUsers>& ConnectUsers::declaration() {
    using Self = ConnectUsers;
    static const SoapDeclaration<Self> declaration{
        {"ConnectUsers", "ICommunication", kCommunicationService},
        {
            accessToken(),
            text("fromEmployeeCode", &Self::fromEmployeeCode),
            text("toEmployeeCode", &Self::toEmployeeCode),
            text("fromEmployeeName", &Self::fromEmployeeName),
            text("toEmployeeName", &Self::toEmployeeName),
            text("CommunicationType", &Self::communicationType),
            text("CallerDeviceInfo", &Self::callerDeviceInfo),
            text("ReceiverDeviceInfo", +[](const Self&) { return std::string(); }),
            text("CommunicationID", &Self::communicationID),
            text("Status", &Self::status),
            text("Company", &Self::company),
            text("ServiceOrder", &Self::so),
            text("ServiceOrderSeg", &Self::sos),
            text("EstStartTime", &Self::startTime),
            text("EstEndTime", &Self::endTime),
            text("ServiceCenter", &Self::serviceCenter),
        },
        recordResult(&Self::dictResponse, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetATForEmployee>& GetATForEmployee::declaration() {
    using Self = GetATForEmployee;
    static const SoapDeclaration<Self> declaration{
        {"GetATForEmployee", "ICommunication", kCommunicationService},
        {
            accessToken(),
            text("toEmployeeCode", &Self::employeeCode),
            text("RoomName", &Self::roomNo),
        },
        recordResult(&Self::dictResponse, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
