#include "app/labor/LaborReviewRequests.h"

#include <algorithm>
#include <cstdint>

#include "app/core/soap/XML_obj.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/xml/Element.h"

namespace corvanta {

namespace {

constexpr const char* kLaborTimeRecordsService = "ServiceManager/LaborTimeRecordsService.svc";

std::string signedInEmployeeNo() { return AppDelegate::shared()->emp->text("EmployeeNo"); }

std::string sequenceNumbers(const ApproveLabors& r) {
    std::string out;
    for (const platform::Value& number : r.sequenceNos) {
        const std::int64_t value = std::clamp<std::int64_t>(number.intValue(), INT32_MIN, INT32_MAX);
        out += SoapBodyWriter::member("d4p1", "int", std::to_string(value));
    }
    return out;
}

}  // namespace

const SoapDeclaration<GetLaborTimeRecordsWithStartedTasks>& GetLaborTimeRecordsWithStartedTasks::declaration() {
    using Self = GetLaborTimeRecordsWithStartedTasks;
    static const SoapDeclaration<Self> declaration{
        {"GetLaborTimeRecordsWithStartedTasks", "IServiceOrder", "ServiceManager/ServiceOrderService.svc"},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::empobj),
            text("currentdateTime", &Self::currentDateString),
            text("entereddateTime", &Self::enteredDateString),
            text("company", &Self::company),
            text("applicationServiceCenter", &Self::appServiceCenter),
            // The signed-in technician, whoever's records are asked for.
            text("loggedInEmployeeNo", +[](const Self&) { return signedInEmployeeNo(); }),
            text("source", &Self::source),
        },
        recordResult(&Self::laborTimeRecordsarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<ApproveLabors>& ApproveLabors::declaration() {
    using Self = ApproveLabors;
    static const SoapDeclaration<Self> declaration{
        {"ApproveLabors", "ILaborTimeRecords", kLaborTimeRecordsService},
        {
            accessToken(),
            text("company", &Self::company),
            text("approver", &Self::approver),
            text("origin", +[](const Self&) { return std::string("CorvantaiOSMobile"); }),
            text("language", &Self::language),
            fragment("sequenceNos", DataContract::Arrays, &sequenceNumbers),
            text("EmployeeNo", +[](const Self&) { return signedInEmployeeNo(); }),
        },
        textResult(&Self::stringResponse),
        false,
    };
    return declaration;
}

void ApproveLabors::parse() {
    SoapRequest::parse();
    boolResponse = !errorText() && platform::Value(stringResponse).boolValue();
}

const SoapDeclaration<Getbreakcode>& Getbreakcode::declaration() {
    using Self = Getbreakcode;
    static const SoapDeclaration<Self> declaration{
        {"Getbreakcode", "ISettings", "Settings/SettingsService.svc"},
        {
            accessToken(),
            text("EmployeeNo", &Self::employeeNo),
        },
        textResult(&Self::breakCode),
        true,
    };
    return declaration;
}

void Getbreakcode::parse() {
    SoapRequest::parse();
    if (!errorText()) CoreDataHelper::savesettingforBreakCode(breakCode);
}

const SoapDeclaration<GetLaborMasterData>& GetLaborMasterData::declaration() {
    using Self = GetLaborMasterData;
    static const SoapDeclaration<Self> declaration{
        {"GetLaborMasterData", "ILaborTimeRecords", kLaborTimeRecordsService},
        {
            accessToken(),
            text("company", &Self::company),
        },
        recordResult(&Self::result, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseMasterDataXmlResponse>),
        true,
    };
    return declaration;
}

const SoapDeclaration<GetALLLaborTimeRecordsForApproveLabor>& GetALLLaborTimeRecordsForApproveLabor::declaration() {
    using Self = GetALLLaborTimeRecordsForApproveLabor;
    static const SoapDeclaration<Self> declaration{
        {"GetALLLaborTimeRecordsForApproveLabor", "ILaborTimeRecords", kLaborTimeRecordsService},
        {
            accessToken(),
            text("employee", &Self::employee),
            text("fromdate", &Self::fromdate),
            text("toDate", &Self::toDate),
            text("company", &Self::company),
            text("applicationServiceCenter",
                 +[](const Self& r) { return serviceCenterList(r.applicationServiceCenter); }),
            text("isApprove", &Self::isApprove),
            text("serviceOrder", &Self::serviceOrder),
            text("pageIndex", +[](const Self& r) { return std::to_string(r.pageIndex); }),
            text("pageSize", +[](const Self& r) { return std::to_string(r.pageSize); }),
            text("DataLanguage", &Self::dataLanguage),
            text("loggedInEmployeeNo", +[](const Self&) { return signedInEmployeeNo(); }),
        },
        recordResult(&Self::laborTimeRecordsarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

std::string GetALLLaborTimeRecordsForApproveLabor::serviceCenterList(const std::string& codes) {
    if (codes.empty() || codes == "All") return codes;
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = codes.find(',', start);
        if (!out.empty()) out += ',';
        out += "'" + codes.substr(start, comma == std::string::npos ? std::string::npos : comma - start) + "'";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace corvanta
