// The gateway's screen-answering calls against the fake back office: what each sends, which
// callback it answers with, and which alert a failure shows.

#include <functional>
#include <string>
#include <vector>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/equipment/EquipmentsCoreDataHelper.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace gateway_callbacks_test {

using corvanta::AppDelegate;
using corvanta::ServiceCalls;
using gateway_test_support::element;
using gateway_test_support::GatewayTest;
using platform::Value;

std::string L(const char* key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

// A record as "{key=value,...}", null as "null".
std::string flat(const Value& v) {
    if (v.isNull()) return "null";
    const auto* dict = v.dictionaryPtr();
    if (!dict) return v.stringValue();
    std::string out;
    for (const auto& [key, value] : *dict) out += (out.empty() ? "" : ",") + key + "=" + value.stringValue();
    return "{" + out + "}";
}

// Notes every callback as "name:argument".
class Screen : public corvanta::ServiceCallsDelegate, public corvanta::ServiceCallsOtherLinesDelegate {
public:
    std::vector<std::string> calls;
    void note(std::string c) { calls.push_back(std::move(c)); }
    void getSegmentSuccesswithResponse(const Value& v) override { note("segmentTexts:" + flat(v)); }
    void getSegmentFailed() override { note("segmentTextsFailed"); }
    void setSegemntSuccesswithstring(const std::string& s) override { note("textsSaved:" + s); }
    void getEquipmentTextFailed() override { note("equipmentTextFailed"); }
    void getFilesSuccess(const Value& files, const std::string& type) override {
        note("files:" + (files.isNull() ? std::string("null") : std::to_string(files.size())) + ":" + type);
    }
    void saveAllFilesResponse(const std::string& r, bool ok, const std::string& type) override {
        note("filesSaved:" + r + ":" + (ok ? "YES" : "NO") + ":" + type);
    }
    void getSegmentGridColumnOrderMobileSuccess(const Value& v) override { note("grid:" + std::to_string(v.size())); }
    void getReleasedOrderSegmentSuccess(const Value& r, const std::optional<std::string>& e) override {
        note("released:" + flat(r) + ":" + e.value_or("nil"));
    }
    void getAssignedOrderSegmentSuccess(const Value& r, const std::optional<std::string>& e) override {
        note("assigned:" + flat(r) + ":" + e.value_or("nil"));
    }
    void getUpdateSegmentSuccess(const std::string& s) override { note("segmentUpdated:" + s); }
    void getChangeUnitNumberSuccess(const std::string& s) override { note("unitChanged:" + s); }
    void getAllLaborTimeRecordsSuccess(const Value& r, const Value& from, const Value& to) override {
        note("laborRecords:" + std::to_string(r.size()) + ":" + from.stringValue() + ":" + to.stringValue());
    }
    void getLaborServiceOrdersSuccess(const Value& r) override { note("laborOrders:" + std::to_string(r.size())); }
    void approveLaborsSuccess(bool approved) override { note(approved ? "approved:YES" : "approved:NO"); }
    void getServiceOrdersHistorySuccess(const Value& r) override { note("history:" + std::to_string(r.size())); }
    void createFilterButton() override { note("createFilterButton"); }
    void getOtherLinesSuccess(const Value& r) override { note("otherLines:" + std::to_string(r.size())); }
};

struct CallbackCase {
    const char* name;
    const char* action;
    const char* reply;  // null: a fault with `fault`
    const char* fault;
    std::function<void(ServiceCalls&, const std::shared_ptr<Screen>&)> send;
    std::vector<std::string> sent;
    std::vector<std::string> notSent;
    std::vector<std::string> callbacks;
    const char* alertTitle;  // null: no alert
    const char* alertMessage;
    int alertTag;
};

class GatewayCallbacksTest : public GatewayTest {};

TEST_F(GatewayCallbacksTest, CallsAnswerTheirScreenAndShowTheirOwnAlerts) {
    const Value texts = Value::dictionary({
        {"EmployeeNo", Value("E1")}, {"Language", Value("2")}, {"SONo", Value("S1")}, {"SOSegmentNo", Value("10")},
        {"CauseText", Value("\n\n  worn seal\nreplaced \n\n")}, {"ComplaintText", Value("leaks")},
        {"isCauseEdit", Value("true")}, {"isComplaintEdit", Value("false")}, {"isCorrectionEdit", Value("Yes")},
        {"isCoverageEdit", Value("")}, {"isGeneralEdit", Value("0")},
    });
    // A failure whose text is the app's own network message.
    const std::string networkText = L("networkerror");
    const std::vector<CallbackCase> cases = {
        {"texts read", "IServiceText/GetText", "<ComplaintText>leaks</ComplaintText>", nullptr,
         [](ServiceCalls& s, auto screen) { s.getSegmentText(screen, "S1", "10", 2, "3"); },
         {"<d4p1:Language><![CDATA[3]]></d4p1:Language>", element("serviceTextType", "2"), element("companyNo", "C1")},
         {},
         {"segmentTexts:{ComplaintText=leaks}"}, nullptr, nullptr, 0},
        {"texts read, none", "IServiceText/GetText", "", nullptr,
         [](ServiceCalls& s, auto screen) { s.getSegmentText(screen, "S1", "10", 0, "2"); }, {}, {},
         {"segmentTexts:{}"}, nullptr, nullptr, 0},
        {"texts read fails", "IServiceText/GetText", nullptr, "Text service down",
         [](ServiceCalls& s, auto screen) { s.getSegmentText(screen, "S1", "10", 1, "2"); }, {}, {},
         {"segmentTextsFailed"}, "ATError", "Text service down", 1001},
        // A text whose flag reads false stays home; a missing one goes empty; the rest trimmed.
        {"texts written", "IServiceText/SetText", "true", nullptr,
         [texts](ServiceCalls& s, auto screen) { s.setSegmentText(screen, texts); },
         {"<d4p1:CauseText><![CDATA[worn seal\nreplaced]]></d4p1:CauseText>",
          "<d4p1:CorrectionText><![CDATA[]]></d4p1:CorrectionText>",
          "<d4p1:isComplaintEdit><![CDATA[false]]></d4p1:isComplaintEdit>"},
         {"ComplaintText>", "CoverageText>", "GeneralText>"},
         {"textsSaved:" + L("SegmentTextSuccessMessage")}, nullptr, nullptr, 0},
        {"texts written fails", "IServiceText/SetText", nullptr, "Locked",
         [texts](ServiceCalls& s, auto screen) { s.setSegmentText(screen, texts); }, {}, {}, {}, "ATError", "Locked",
         1001},
        {"equipment text fails", "IServiceText/GetEquipmentText", nullptr, "No unit",
         [](ServiceCalls& s, auto screen) { s.getEquipmentText(screen, "U1", "2"); }, {element("UnitNo", "U1")}, {},
         {"equipmentTextFailed"}, "ATError", "No unit", 1001},
        {"file list fails", "IDocumentService/GetAllFiles", nullptr, "Store down",
         [](ServiceCalls& s, auto screen) { s.getAllFiles(screen, "S1", "10", "N/A", "C1", "images"); },
         {element("UnitNo", "")}, {}, {"files:null:images"}, "ATError", "Store down", 900},
        {"file list without unit fails", "IDocumentService/GetAllFiles", nullptr, "Store down",
         [](ServiceCalls& s, auto screen) { s.getAllFiles(screen, "S1", "10", "C1", "signoff"); }, {}, {},
         {"files:null:signoff"}, nullptr, nullptr, 0},
        {"files saved", "IServiceOrder/SaveAllFiles", "", nullptr,
         [](ServiceCalls& s, auto screen) { s.saveAllFiles(screen, "<d4p1:File/>", "videos"); }, {"<d4p1:File/>"}, {},
         {"filesSaved:Success:YES:videos"}, nullptr, nullptr, 0},
        {"files not saved", "IServiceOrder/SaveAllFiles", nullptr, "Too big",
         [](ServiceCalls& s, auto screen) { s.saveAllFiles(screen, "", "videos"); }, {}, {},
         {"filesSaved:Too big:NO:videos"}, nullptr, nullptr, 0},
        {"grid", "IServiceOrder/GetSegmentGridColumnOrderMobile",
         "<Col><ColumnName>A</ColumnName></Col><Col><ColumnName>B</ColumnName></Col>", nullptr,
         [](ServiceCalls& s, auto screen) { s.getSegmentGridColumnOrderMobile(screen, "E9"); },
         {element("employeeNo", "E9"), element("company", "C1")}, {}, {"grid:2"}, nullptr, nullptr, 0},
        {"release fails", "IServiceOrder/ReleaseOrderSegments", nullptr, "Not open",
         [](ServiceCalls& s, auto screen) {
             s.getReleasedOrderSegment(screen, Value::dictionary({{"ServiceOrderNo", Value("S1")}}));
         },
         {element("cultureID", "7"), "<d4p1:ServiceOrderNo><![CDATA[S1]]>"}, {}, {"released:null:Not open"}, nullptr,
         nullptr, 0},
        {"assign, empty result", "IServiceOrder/AssignServiceOrderSegment", "", nullptr,
         [](ServiceCalls& s, auto screen) { s.getAssignedServiceOrderSegment(screen, Value::dictionary({})); }, {}, {},
         {"assigned:{}:nil"}, nullptr, nullptr, 0},
        {"segment details saved", "IServiceOrder/UpdateSegmentDetails", "true", nullptr,
         [](ServiceCalls& s, auto screen) {
             s.UpdateSegmentDetails(screen, "S1", "10", "ZS", "D1", "ST", "W1", "OEM1", "K1", "PO-7");
         },
         {element("CustomerPO", "PO-7"), element("DrovanePAPIKey", "K1"), element("employeeNo", "E1")}, {},
         {"segmentUpdated:true"}, nullptr, nullptr, 0},
        {"segment details, network", "IServiceOrder/UpdateSegmentDetails", nullptr, networkText.c_str(),
         [](ServiceCalls& s, auto screen) { s.UpdateSegmentDetails(screen, "S1", "10", "", "", "", "", "", "", ""); },
         {}, {}, {}, "ATError", "networkerror", 1001},
        {"segment details, refused", "IServiceOrder/UpdateSegmentDetails", nullptr, "Segment closed",
         [](ServiceCalls& s, auto screen) { s.UpdateSegmentDetails(screen, "S1", "10", "", "", "", "", "", "", ""); },
         {}, {}, {}, "Information", "Segment closed", 1001},
        {"unit change, generic", "IServiceOrder/ChangeServiceOrder", nullptr, "GenericBDEError",
         [](ServiceCalls& s, auto screen) {
             s.ChangeServiceOrder(screen, "E5", "9", "yes", "S1", "10", "CU", "U2", "M", "SN");
         },
         {element("cultureID", "7"), element("employeeNo", "E1"), element("unitNo", "U2")}, {"E5"}, {}, "ATError",
         "GENERICBDEERROR", 1001},
        {"unit change, refused", "IServiceOrder/ChangeServiceOrder", nullptr, "Unit in use",
         [](ServiceCalls& s, auto screen) { s.ChangeServiceOrder(screen, "", "", "no", "S1", "10", "", "", "", ""); },
         {}, {}, {}, "Information", "Unit in use", 1001},
        {"range of labor, all centres", "ILaborTimeRecords/GetALLLaborTimeRecordsForApproveLabor", "<R><A>1</A></R>",
         nullptr,
         [](ServiceCalls& s, auto screen) {
             s.getALLLaborTimeRecordsForApproveLabor(screen, "2025-06-01T00:00:00", "2025-06-07T00:00:00", "",
                                                     std::string(), "0", "", 0, 0, "E1");
         },
         {element("company", "C1"), element("applicationServiceCenter", "All"), element("pageIndex", "0")}, {},
         {"laborRecords:1:2025-06-01T00:00:00:2025-06-07T00:00:00"}, nullptr, nullptr, 0},
        {"range of labor, chosen centres", "ILaborTimeRecords/GetALLLaborTimeRecordsForApproveLabor", "", nullptr,
         [](ServiceCalls& s, auto screen) {
             s.getALLLaborTimeRecordsForApproveLabor(screen, "a", "b", "C7", std::string("01,02"), "2", "S1", 2, 20,
                                                     "All");
         },
         {element("company", "C7"), element("applicationServiceCenter", "'01','02'"), element("pageSize", "20")}, {},
         {"laborRecords:0:a:b"}, nullptr, nullptr, 0},
        {"range of labor, no centres", "ILaborTimeRecords/GetALLLaborTimeRecordsForApproveLabor", "", nullptr,
         [](ServiceCalls& s, auto screen) {
             s.getALLLaborTimeRecordsForApproveLabor(screen, "a", "b", "C7", std::nullopt, "2", "", 1, 20, "All");
         },
         {element("applicationServiceCenter", "")}, {}, {"laborRecords:0:a:b"}, nullptr, nullptr, 0},
        {"orders for labor, no range", "IServiceOrder/GetPagedAssignedPlusAllOrderDetails", "<O><N>1</N></O>", nullptr,
         [](ServiceCalls& s, auto screen) {
             s.getServiceOrdersForManageLabor(screen, "", "", 3, "S1", Value::dictionary({{"EmployeeNo", Value("E4")}}));
         },
         {element("pageIndex", "3"), element("pageSize", "20"), element("showAllOrders", "0"),
          "<d4p1:EmployeeNo><![CDATA[E4]]>"},
         {}, {"laborOrders:1"}, nullptr, nullptr, 0},
        {"orders for labor, one date", "IServiceOrder/GetPagedAssignedServiceOrders", "", nullptr,
         [](ServiceCalls& s, auto screen) {
             s.getServiceOrdersForManageLabor(screen, "01-Jun-2025", "", 1, "", Value::dictionary({}));
         },
         {element("pageSize", "20"), element("orderBy", "ServiceOrderNo DESC, ServiceOrderSegmentNo DESC")}, {},
         {"laborOrders:0"}, nullptr, nullptr, 0},
        {"approval declined", "ILaborTimeRecords/ApproveLabors", "false", nullptr,
         [](ServiceCalls& s, auto screen) { s.approveLabors(screen, "C1", {Value(11), Value("12")}); },
         {"<d4p1:int><![CDATA[11]]></d4p1:int><d4p1:int><![CDATA[12]]></d4p1:int>"}, {}, {"approved:NO"}, nullptr,
         nullptr, 0},
        {"history search fails", "IEquipmentService/SearchEquipmentLinkedServiceOrders", nullptr, "Bad range",
         [](ServiceCalls& s, auto screen) {
             s.searchServiceOrdersHistory(screen, 2, Value::dictionary({{"UnitNumber", Value("U1")}, {"Company", Value("X")}}));
         },
         {element("pagestart", "2"), element("rowcount", "20")}, {"sortby"}, {"createFilterButton"}, "ATError",
         "Bad range", 1001},
        {"history", "IEquipmentService/GetEquipmentLinkedServiceOrders", "<O><N>1</N></O>", nullptr,
         [](ServiceCalls& s, auto screen) {
             s.getServiceOrdersHistory(screen, 1, Value::dictionary({{"UnitNumber", Value("U1")}}));
         },
         {element("sortby", "OrderDate"), element("sortdirection", "DESC")}, {}, {"history:1"}, nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->alerts.clear();
        traces.clear();
        if (c.reply) {
            backOffice.reply(c.action, c.reply);
        } else {
            backOffice.fault(c.action, c.fault);
        }
        const auto before = backOffice.callCount(c.action);
        auto screen = std::make_shared<Screen>();
        c.send(*ServiceCalls::create(), screen);
        ASSERT_TRUE(answered([&] {
            return backOffice.callCount(c.action) > before &&
                   (!screen->calls.empty() || !presenter->alerts.empty() || traces.size() >= 2);
        }));
        EXPECT_EQ(screen->calls, c.callbacks);
        EXPECT_FALSE(corvanta::Common::isLoaderShown());
        const std::string body = lastBody(c.action);
        for (const auto& fragment : c.sent) EXPECT_NE(body.find(fragment), std::string::npos) << fragment;
        for (const auto& fragment : c.notSent) EXPECT_EQ(body.find(fragment), std::string::npos) << fragment;
        if (!c.alertTitle) {
            EXPECT_TRUE(presenter->alerts.empty());
            continue;
        }
        ASSERT_EQ(presenter->alerts.size(), 1u);
        EXPECT_EQ(presenter->alerts[0].title, L(c.alertTitle));
        EXPECT_EQ(presenter->alerts[0].message, L(c.alertMessage));
        EXPECT_EQ(presenter->alerts[0].tag, c.alertTag);
    }
}

TEST_F(GatewayCallbacksTest, EventsNameTheirOperationAsEachCallDoes) {
    backOffice.fault("IServiceOrder/GetSegmentGridColumnOrderMobile", "Down");
    backOffice.fault("IServiceOrder/GetLaborTimeRecordsWithStartedTasks", "Down");
    auto screen = std::make_shared<Screen>();
    ServiceCalls::create()->getSegmentGridColumnOrderMobile(screen, "E1");
    ServiceCalls::create()->getLaborTimeRecords(screen, "2025-06-15", Value::dictionary({}));
    ASSERT_TRUE(answered([&] { return presenter->alerts.size() == 2; }));
    auto events = userEvents();
    EXPECT_TRUE(contains(events, "API Failed:GetSegmentGridColumnOrderMobile with error API Error:Down"));
    EXPECT_TRUE(contains(events, "API Failed:GetLaborTimeRecordsWithStartedTasks with error API Error:Down"));
}

// A screen that left before the lines came hears nothing, and nothing is traced for it.
TEST_F(GatewayCallbacksTest, OtherLinesForAGoneScreenLeaveNoTrace) {
    backOffice.reply("IOthersService/GetOthers", "<Line><No>1</No></Line>");
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "screen stays" : "screen gone");
        traces.clear();
        auto screen = std::make_shared<Screen>();
        const int removals = presenter->loaderRemovals;
        ServiceCalls::create()->getOtherLines(screen, "S1", "10", "C1");
        std::weak_ptr<Screen> weak = screen;
        if (!stays) screen.reset();
        ASSERT_TRUE(answered([&] { return presenter->loaderRemovals > removals; }));
        EXPECT_FALSE(corvanta::Common::isLoaderShown());
        if (stays) {
            ASSERT_TRUE(answered([&] { return !screen->calls.empty(); }));
            EXPECT_EQ(screen->calls, std::vector<std::string>{"otherLines:1"});
        }
        EXPECT_EQ(!weak.expired(), stays);
        EXPECT_EQ(traced("SUCCESS : GetOthers API|LOW"), stays);
    }
}

TEST_F(GatewayCallbacksTest, EquipmentLocationIsStoredOnTheUnitAndFailureNeverCompletes) {
    const char* action = "IEquipmentService/GetEquipmentLocation";
    for (const char* city : {"Delft", "Leiden"}) {
        backOffice.reply(action, std::string("<City>") + city + "</City><Lat>52</Lat>");
        Value handed;
        ServiceCalls::create()->fetchEquipmentLocationForUnitNo("U1", "C'1", [&](const Value& v) { handed = v; });
        ASSERT_TRUE(answered([&] { return !handed.isNull(); }));
        EXPECT_EQ(handed["City"].stringValue(), city);
        auto units = corvanta::EquipmentsCoreDataHelper::retrieveEquipmentDetailswithcompanyName("C'1", "U1");
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0]->get(corvanta::Equipments::locationInfo)["City"].stringValue(), city);
    }
    backOffice.fault(action, "Unknown unit");
    bool completed = false;
    ServiceCalls::create()->fetchEquipmentLocationForUnitNo("U2", "C1", [&](const Value&) { completed = true; });
    ASSERT_TRUE(answered([&] { return !presenter->alerts.empty(); }));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(corvanta::EquipmentsCoreDataHelper::retrieveEquipmentDetailswithcompanyName("C1", "U2").empty());
    EXPECT_TRUE(contains(userEvents(), "API Failed: GetEquipmentLocation with error API Error:Unknown unit"));
}

TEST_F(GatewayCallbacksTest, PayBreakCodeIsEmptyWithoutOneAndNullAfterAFailure) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fault" : "reply");
        if (fails) {
            backOffice.fault("ISettings/Getbreakcode", "Down");
        } else {
            backOffice.replyText("ISettings/Getbreakcode", "");
        }
        std::vector<std::optional<std::string>> codes;
        ServiceCalls::create()->getPayBreakCode([&](const std::optional<std::string>& code) { codes.push_back(code); });
        ASSERT_TRUE(answered([&] { return !codes.empty(); }));
        EXPECT_EQ(codes, (std::vector<std::optional<std::string>>{fails ? std::nullopt : std::optional<std::string>("")}));
    }
}

}  // namespace gateway_callbacks_test
