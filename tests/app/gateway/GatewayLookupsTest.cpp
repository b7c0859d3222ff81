// The gateway's completion look-ups against the fake back office: what each sends, what it
// hands over, and how a failure ends (alert or none, nil or no completion).

#include <functional>
#include <string>
#include <vector>

#include "app/core/store/CoreDataHelper.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace gateway_lookups_test {

using corvanta::AppDelegate;
using corvanta::ServiceCalls;
using gateway_test_support::GatewayTest;
using platform::Value;

enum class OnFailure { Nil, NotCalled };

struct LookupCase {
    const char* name;
    const char* action;
    std::function<void()> setup;
    std::function<void(ServiceCalls&, ServiceCalls::Completion)> send;
    std::string reply;
    std::vector<std::string> sent;     // body fragments
    std::vector<std::string> notSent;  // body fragments that must be absent
    std::function<bool(const Value&)> handedOver;
    const char* successEvent;  // "" for none
    bool alertOnFailure;
    OnFailure onFailure;
};

std::string el(const std::string& name, const std::string& value) { return gateway_test_support::element(name, value); }

bool firstField(const Value& r, const char* key, const char* value) { return r[0][key].stringValue() == value; }

class GatewayLookupsTest : public GatewayTest {};

TEST_F(GatewayLookupsTest, LookupsSendTheirValuesAndEndFailuresTheirOwnWay) {
    const std::string part = "<Part><PartNo>P1</PartNo></Part>";
    const std::string record = "<Row><Code>X1</Code></Row>";
    auto separateSearch = [](bool on) {
        return [on] { AppDelegate::shared()->settings->setDict({{"SeparatePartSearch", Value(on ? "true" : "false")}}); };
    };
    const std::vector<LookupCase> cases = {
        {"parts, separate search", "IPartService/GetPartsForAutoSuggest", separateSearch(true),
         [](ServiceCalls& s, auto c) { s.getPartsForAutoSuggest("", "C9", "SC9", c); }, part,
         {el("noOfRecords", "20"), el("searchSeparate", "true"), el("searchText", ""), el("companyName", "C9")},
         {}, [](const Value& r) { return firstField(r, "PartNo", "P1"); }, "", true, OnFailure::Nil},
        {"parts, one search", "IPartService/GetPartsForAutoSuggest", [] { AppDelegate::shared()->settings->setDict({}); },
         [](ServiceCalls& s, auto c) { s.getPartsForAutoSuggest("pump", "C9", "SC9", c); }, part,
         {el("noOfRecords", "10"), el("searchSeparate", "false"), el("searchText", "pump")}, {},
         [](const Value& r) { return firstField(r, "PartNo", "P1"); }, "", true, OnFailure::Nil},
        {"replacement parts", "IPartService/GetReplacementParts", nullptr,
         [](ServiceCalls& s, auto c) { s.getReplacementParts("P1", "C9", "SC9", c); }, part,
         {el("serviceCenter", "SC9"), el("employeeNo", "E1"), el("DataLanguage", "en-GB")}, {},
         [](const Value& r) { return firstField(r, "PartNo", "P1"); }, "", true, OnFailure::Nil},
        {"tasks", "ITask/GetAllTask", nullptr, [](ServiceCalls& s, auto c) { s.getAllTask("T", "C9", c); }, record,
         {el("excludePredefinedTasks", "false"), el("company", "C9")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "", true, OnFailure::Nil},
        {"model suggestions", "IEquipmentService/GetUnitDetails", nullptr,
         [](ServiceCalls& s, auto c) { s.getModelCodeForAutoSuggest("M", c); }, record,
         {el("NoofRecords", "10"), el("company", "C1")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetUnitDetails", true,
         OnFailure::Nil},
        {"customer suggestions", "ICustomerService/GetCustomerDetails", nullptr,
         [](ServiceCalls& s, auto c) { s.getCustomerCodeForAutoSuggest("Acme", c); }, record,
         {el("NoofRecords", "10"), el("employeeNo", "E1"), el("DataLanguage", "en-GB")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetCustomerDetails", true,
         OnFailure::Nil},
        {"customer list", "ICustomerService/GetCustomerDetails", nullptr,
         [](ServiceCalls& s, auto c) { s.getCustomerCodeLists("Acme", c); }, record,
         {el("NoofRecords", "20"), el("employeeNo", ""), el("DataLanguage", "")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "", true, OnFailure::Nil},
        {"employee suggestions", "IEmployee/GetEmployeeDetails", nullptr,
         [](ServiceCalls& s, auto c) { s.getEmployeeCodeForAutoSuggest("Bo", c); }, record,
         {el("NoofRecords", "10"), el("searchText", "Bo")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetEmployeeDetails", true,
         OnFailure::Nil},
        {"sign-off filter", "IReportService/getSignOffReportFilter", nullptr,
         [](ServiceCalls& s, auto c) { s.getSignOffReportFilterWithSO("S1", "10", c); }, record,
         {el("SO", "S1"), el("SOS", "10"), el("Company", "C1"), el("Emp", "E1")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetSignOffReportFilter", true,
         OnFailure::Nil},
        {"unit details", "IEquipmentService/GetEquipmentDetails", nullptr,
         [](ServiceCalls& s, auto c) { s.getEquipmentDetails("U1", "C9", "", 12, c); }, "<UnitNo>U1</UnitNo>",
         {el("so", ""), el("sos", "12"), el("unitnumber", "U1")}, {},
         [](const Value& r) { return r["UnitNo"].stringValue() == "U1"; }, "", true, OnFailure::Nil},
        {"alarm codes", "IServiceOrder/GetAlarmDetails", nullptr,
         [](ServiceCalls& s, auto c) { s.getAlarmCodes("C9", "S1", "10", c); }, record,
         {el("SO", "S1"), el("SOS", "10"), el("employeeNo", "E1")}, {"DataLanguage"},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "", true, OnFailure::Nil},
        {"contacts", "IServiceOrder/GetCustomerContactDetails",
         [] { corvanta::CoreDataHelper::saveCredentials(Value("CR"), "company"); },
         [](ServiceCalls& s, auto c) { s.getCustomerContactDetails("S1", "BP1", c); }, record,
         {el("company", "CR"), el("BPid", "BP1")}, {}, [](const Value& r) { return firstField(r, "Code", "X1"); },
         "", true, OnFailure::Nil},
        {"lines of business", "IServiceOrder/GetLineOfBusinesses", nullptr,
         [](ServiceCalls& s, auto c) { s.getLOBListwithSearchText("", "C5", "E5", c); },
         "<LOB><LineOfBusinessCode>L1</LineOfBusinessCode><LineOfBusinessDesc>Lifts</LineOfBusinessDesc></LOB>",
         {el("company", "C5"), el("employeeNo", "E5")}, {},
         [](const Value& r) {
             return r.size() == 2 && r[0]["LineOfBusinessCode"].stringValue().empty() &&
                    r[0].contains("LineOfBusinessDesc") && r[1]["LineOfBusinessCode"].stringValue() == "L1";
         },
         "", false, OnFailure::Nil},
        {"lines of business, none", "IServiceOrder/GetLineOfBusinesses", nullptr,
         [](ServiceCalls& s, auto c) { s.getLOBListwithSearchText("zz", "C5", "E5", c); }, "", {}, {},
         [](const Value& r) { return r.size() == 1 && r[0]["LineOfBusinessDesc"].stringValue().empty(); }, "", false,
         OnFailure::Nil},
        {"customer equipment", "IEquipmentService/GetCustomerEquipmentDetails", nullptr,
         [](ServiceCalls& s, auto c) { s.getEquipmentDetailForAutoSuggest("E", "CU1", 1, 2, 30, 1, c); }, record,
         {el("user", "E1"), el("customer", "CU1"), el("isAddEquipment", "1"), el("isLookup", "1")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetCustomerEquipmentDetails", true,
         OnFailure::Nil},
        {"equipment search", "IEquipmentService/GetEquipments", nullptr,
         [](ServiceCalls& s, auto c) { s.getEquipmentsOnAutoSuggest("?", "E", "CU1", "X9", 5, "U1", "SN", "", "", 1, 20, c); },
         record, {el("user", "E1"), el("noOfRecords", "5"), el("unitNo", "U1")}, {"X9"},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetEquipments", true, OnFailure::Nil},
        {"models", "IEquipmentService/GetModelsForAutoSuggest", nullptr,
         [](ServiceCalls& s, auto c) { s.getModelDetailForAutoSuggest("M", "E5", "C5", "15", c); }, record,
         {el("EmployeeNo", "E5"), el("company", "C5"), el("noOfRecords", "15")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetModelsForAutoSuggest", true,
         OnFailure::Nil},
        {"customers", "ICustomerService/GetCustomers", nullptr,
         [](ServiceCalls& s, auto c) { s.getCustomerForAutoSuggest("A", 1, 3, 25, c); }, record,
         {el("company", "C1")}, {}, [](const Value& r) { return firstField(r, "Code", "X1"); },
         "API Success: GetCustomers", true, OnFailure::Nil},
        {"order defaults", "IServiceOrder/GetSODefaultParameters", nullptr,
         [](ServiceCalls& s, auto c) { s.getDefaultServiceOrderDetails(c); }, "<OrderType>ZS</OrderType>",
         {el("serviceCenter", "SC1"), el("company", "C1")}, {},
         [](const Value& r) { return r["OrderType"].stringValue() == "ZS"; }, "API Success: GetSODefaultParameters",
         true, OnFailure::Nil},
        {"job codes", "IServiceOrder/GetJobCodes", nullptr,
         [](ServiceCalls& s, auto c) { s.getJobCodeForAutoSuggest("J", c); }, record, {el("searchText", "J")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetJobCodes", true,
         OnFailure::NotCalled},
        {"service types", "IServiceOrder/GetServiceTypes", nullptr,
         [](ServiceCalls& s, auto c) { s.getServiceTypeForAutoSuggest("", c); }, record, {el("searchText", "")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetServiceTypes", false,
         OnFailure::NotCalled},
        {"warranties", "IServiceOrder/GetSegmentDetailsForAutoSuggest", nullptr,
         [](ServiceCalls& s, auto c) { s.getWarrantiesForAutoSuggest("W", "10", "1", "S1", "10", "U1", "ZS", c); },
         record, {el("NoofRecords", "10"), el("segmentType", "ZS"), el("companyNo", "C1")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "", true, OnFailure::NotCalled},
        {"manufacturers", "IServiceOrder/GetOEMForAutoSuggest", nullptr,
         [](ServiceCalls& s, auto c) { s.getOEMForAutoSuggest("O", "5", c); }, record, {el("NoofRecords", "5")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "", true, OnFailure::NotCalled},
        {"order segments", "IServiceOrder/GetServiceOrderSegments", nullptr,
         [](ServiceCalls& s, auto c) { s.getSOSegments("S1", c); }, "<string> 10 </string><string>20</string>",
         {el("serviceOrder", "S1"), el("companyNo", "C1")}, {"DataLanguage"},
         [](const Value& r) { return r.size() == 2 && r[0].stringValue() == "10"; }, "", true, OnFailure::NotCalled},
        {"job groups", "IServiceOrder/GetJobGroups", nullptr,
         [](ServiceCalls& s, auto c) { s.getJobGroupForAutoSuggest("G", 1, "M1", "MF", c); }, record,
         {el("model", "M1"), el("manufacturer", "MF")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: GetJobGroups", true,
         OnFailure::NotCalled},
        {"work addresses", "IServiceOrder/GetAllAddresses", nullptr,
         [](ServiceCalls& s, auto c) { s.getWorkAddressForAutoSuggest("A", 7, "BP1", 1, c); }, record,
         {el("businessPartnerID", "BP1")}, {}, [](const Value& r) { return firstField(r, "Code", "X1"); },
         "API Success: GetBusinessPartnerAddress", true, OnFailure::NotCalled},
        {"quote settings", "IServiceOrder/ServiceQuoteSettings", nullptr,
         [](ServiceCalls& s, auto c) { s.getServiceQuoteSettings(c); }, record, {el("ServiceCenter", "SC1")}, {},
         [](const Value& r) { return firstField(r, "Code", "X1"); }, "API Success: ServiceQuoteSettings", true,
         OnFailure::Nil},
        {"call history", "ICommunication/GetHistoryForVideoChat", nullptr,
         [](ServiceCalls& s, auto c) { s.getHistoryForVideoChat(0, 20, c); }, record,
         {el("index", "0"), el("PageSize", "20")}, {}, [](const Value& r) { return firstField(r, "Code", "X1"); }, "",
         true, OnFailure::Nil},
        {"call room token", "ICommunication/GetATForEmployee", nullptr,
         [](ServiceCalls& s, auto c) { s.getAccessTokenForRoomNo("R1", c); }, "<Token>t1</Token>", {}, {},
         [](const Value& r) { return r["Token"].stringValue() == "t1"; }, "", false, OnFailure::Nil},
        {"call disconnect", "ICommunication/DisConnectUsers", nullptr,
         [](ServiceCalls& s, auto c) { s.disconnectUsersForVideoChat("E2", "R1", "CID", "Ended", "S1", "10", "C7", "SC7", c); },
         "Done", {el("Company", "C7")}, {}, [](const Value& r) { return r.stringValue() == "Done"; }, "", true,
         OnFailure::Nil},
    };
    for (const auto& c : cases) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fails ? " / failure" : " / success"));
            if (c.setup) c.setup();
            traces.clear();
            presenter->alerts.clear();
            const auto eventsBefore = userEvents().size();
            if (fails) {
                backOffice.fault(c.action, "Locked");
            } else {
                backOffice.reply(c.action, c.reply);
            }
            int completions = 0;
            Value handed;
            c.send(*ServiceCalls::create(), [&](const Value& v) {
                ++completions;
                handed = v;
            });
            ASSERT_TRUE(answered([&] {
                if (completions > 0 || !presenter->alerts.empty()) return true;
                for (const auto& t : traces) {
                    if (t.rfind("END", 0) == 0) return true;
                }
                return false;
            }));
            EXPECT_FALSE(corvanta::Common::isLoaderShown());
            const std::string body = lastBody(c.action);
            for (const auto& fragment : c.sent) EXPECT_NE(body.find(fragment), std::string::npos) << fragment;
            for (const auto& fragment : c.notSent) EXPECT_EQ(body.find(fragment), std::string::npos) << fragment;
            auto events = userEvents();
            std::vector<std::string> added(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end());
            if (!fails) {
                EXPECT_EQ(completions, 1);
                EXPECT_TRUE(c.handedOver(handed)) << handed.describe();
                EXPECT_TRUE(presenter->alerts.empty());
                std::vector<std::string> successes;
                for (const auto& e : added) {
                    if (e.rfind("API Success", 0) == 0) successes.push_back(e);
                }
                EXPECT_EQ(successes, std::string(c.successEvent).empty() ? std::vector<std::string>{}
                                                                          : std::vector<std::string>{c.successEvent});
                continue;
            }
            EXPECT_EQ(completions, c.onFailure == OnFailure::Nil ? 1 : 0);
            EXPECT_TRUE(handed.isNull());
            ASSERT_EQ(presenter->alerts.size(), c.alertOnFailure ? 1u : 0u);
            if (c.alertOnFailure) {
                EXPECT_EQ(presenter->alerts[0].message, "Locked");
            }
        }
    }
}

// The count look-up of the order details answers nothing and shows nothing.
TEST_F(GatewayLookupsTest, CountDetailsNeverCompletes) {
    bool completed = false;
    ServiceCalls::create()->getCountDetails("S1", "10", [&](const Value&) { completed = true; });
    platform::testing::pump();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(corvanta::Common::isLoaderShown());
    EXPECT_TRUE(backOffice.calls().empty());
}

}  // namespace gateway_lookups_test
