// The request classes of the order, report, text, authentication, settings, communication and
// common-components services against the fake back office: where each goes, the body it sends,
// how its reply lands in its result, and how its faults reach errorText.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/soap/AuthenticationRequests.h"
#include "app/core/soap/CommonComponentsRequests.h"
#include "app/core/soap/CommunicationRequests.h"
#include "app/core/soap/ReportRequests.h"
#include "app/core/soap/ServiceOrderRequests.h"
#include "app/core/soap/SettingsRequests.h"
#include "app/core/soap/TextRequests.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "tests/app/soap/RequestTestSupport.h"
#include "tests/support/DebugLogCapture.h"

namespace back_office_requests_test {

using corvanta::AppDelegate;
using corvanta::BaseDO;
using platform::Value;
using platform::testing::FakeBackOffice;
using request_test_support::kArrays;
using request_test_support::kDataContracts;
using request_test_support::kFaultWithoutMessage;
using request_test_support::kSchemaInstance;
using request_test_support::Prepared;
using request_test_support::prepared;

class BackOfficeRequests : public request_test_support::BackOfficeRequestTest {
protected:
    BackOfficeRequests() {
        AppDelegate::shared()->settings->setDict({{"LoadTPOCountMobile", Value("1")}});
    }

    platform::testing::DebugLogCapture capture;
};

TEST_F(BackOfficeRequests, EachRequestSendsItsBodyAndReadsItsResult) {
    struct Case {
        const char* name;
        std::function<Prepared()> make;
        std::string action;
        std::string path;
        std::string bodyPart;   // a telling stretch of the body as sent
        std::string resultXml;  // what <Op>Result holds
        Value expected;
    };
    const std::string stored = backOffice.baseUrl();
    const std::vector<Case> cases = {
        {"paged orders of a technician",
         [] {
             auto r = corvanta::GetPagedAssignedPlusAllOrderDetails::create();
             r->empobj = "<d4p1:EmployeeNo><![CDATA[E9]]></d4p1:EmployeeNo>";
             r->company = "100", r->serviceCenter = "SC1", r->pageIndex = "1", r->pageSize = "20";
             r->orderBy = "ServiceOrderNo DESC, ServiceOrderSegmentNo DESC";
             r->showAllOrders = true;
             return prepared(r, &corvanta::GetPagedAssignedPlusAllOrderDetails::ordersarray);
         },
         "IServiceOrder/GetPagedAssignedPlusAllOrderDetails", "/ServiceManager/ServiceOrderService.svc",
         std::string("<employee xmlns:d4p1=\"") + kDataContracts + "OrganisationManager.DataContracts\" xmlns:i=\"" +
             kSchemaInstance + "\"><d4p1:EmployeeNo><![CDATA[E9]]></d4p1:EmployeeNo></employee>"
             "<companyName><![CDATA[100]]></companyName><serviceCenter><![CDATA[SC1]]></serviceCenter>"
             "<pageIndex><![CDATA[1]]></pageIndex><pageSize><![CDATA[20]]></pageSize>"
             "<orderBy><![CDATA[ServiceOrderNo DESC, ServiceOrderSegmentNo DESC]]></orderBy>"
             "<searchKey><![CDATA[]]></searchKey><loadImageCount><![CDATA[0]]></loadImageCount>"
             "<loadTPOCount><![CDATA[1]]></loadTPOCount><showAllOrders><![CDATA[1]]></showAllOrders>"
             "<loggedInEmployeeNo><![CDATA[E7]]></loggedInEmployeeNo></GetPagedAssignedPlusAllOrderDetails>",
         "<ServiceOrder><ServiceOrderNo>SO1</ServiceOrderNo></ServiceOrder>"
         "<ServiceOrder><ServiceOrderNo>SO2</ServiceOrderNo></ServiceOrder>",
         Value::list({Value::dictionary({{"ServiceOrderNo", "SO1"}}), Value::dictionary({{"ServiceOrderNo", "SO2"}})})},
        {"order defaults",
         [] {
             auto r = corvanta::GetSODefaultParameters::create();
             r->employeeNo = "E7", r->company = "100", r->serviceCenter = "SC1", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetSODefaultParameters::responseDict);
         },
         "IServiceOrder/GetSODefaultParameters", "/ServiceManager/ServiceOrderService.svc",
         "<GetSODefaultParameters xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-123]]></accesstoken>"
         "<employeeNo><![CDATA[E7]]></employeeNo><company><![CDATA[100]]></company>"
         "<serviceCenter><![CDATA[SC1]]></serviceCenter><DataLanguage><![CDATA[D]]></DataLanguage>"
         "</GetSODefaultParameters>",
         "<OrderType>ZS01</OrderType><Priority>3</Priority>",
         Value::dictionary({{"OrderType", "ZS01"}, {"Priority", "3"}})},
        {"grid column order, empty result is success",
         [] {
             auto r = corvanta::SaveSegmentGridColumnOrderMobile::create();
             r->employeeNo = "E7", r->company = "100";
             r->gridColumnsData = corvanta::SaveSegmentGridColumnOrderMobile::gridColumns({
                 Value::dictionary({{"ColumnName", "SONo"}, {"ColumnOrder", "2"}, {"ColumnValue", "Order"},
                                    {"Company", "100"}, {"EmployeeNo", "E7"}, {"Visibility", " true"}}),
                 Value::dictionary({{"ColumnName", "City"}, {"ColumnOrder", "x"}, {"Visibility", "false"}}),
             });
             return prepared(r, &corvanta::SaveSegmentGridColumnOrderMobile::stringresponse);
         },
         "IServiceOrder/SaveSegmentGridColumnOrderMobile", "/ServiceManager/ServiceOrderService.svc",
         std::string("<gridColumns xmlns:d4p2=\"") + kDataContracts + "CorvantaManager.DataContracts\" xmlns:i=\"" +
             kSchemaInstance + "\"><d4p2:CustomizeGridColumn><d4p2:ColumnName><![CDATA[SONo]]></d4p2:ColumnName>"
             "<d4p2:ColumnOrder><![CDATA[2]]></d4p2:ColumnOrder><d4p2:ColumnValue><![CDATA[Order]]></d4p2:ColumnValue>"
             "<d4p2:Company><![CDATA[100]]></d4p2:Company><d4p2:EmployeeNo><![CDATA[E7]]></d4p2:EmployeeNo>"
             "<d4p2:Visibility><![CDATA[1]]></d4p2:Visibility></d4p2:CustomizeGridColumn>"
             "<d4p2:CustomizeGridColumn><d4p2:ColumnName><![CDATA[City]]></d4p2:ColumnName>"
             "<d4p2:ColumnOrder><![CDATA[0]]></d4p2:ColumnOrder><d4p2:ColumnValue><![CDATA[]]></d4p2:ColumnValue>"
             "<d4p2:Company><![CDATA[]]></d4p2:Company><d4p2:EmployeeNo><![CDATA[]]></d4p2:EmployeeNo>"
             "<d4p2:Visibility><![CDATA[0]]></d4p2:Visibility></d4p2:CustomizeGridColumn></gridColumns>",
         "", Value("")},
        {"alarm codes",
         [] {
             auto r = corvanta::AlarmCodes::create();
             r->company = "100", r->so = "SO1", r->sos = "10", r->employeeNo = "E7";
             return prepared(r, &corvanta::AlarmCodes::responseData);
         },
         "IServiceOrder/GetAlarmDetails", "/ServiceManager/ServiceOrderService.svc",
         "<company><![CDATA[100]]></company><SO><![CDATA[SO1]]></SO><SOS><![CDATA[10]]></SOS>"
         "<employeeNo><![CDATA[E7]]></employeeNo></GetAlarmDetails>",
         "<Alarm><Code> A1 </Code><Text/></Alarm><Alarm><Code>B2</Code><Text>Overheat</Text></Alarm>",
         Value::list({Value::dictionary({{"Code", "A1"}, {"Text", ""}}),
                      Value::dictionary({{"Code", "B2"}, {"Text", "Overheat"}})})},
        {"sign-off report filter",
         [] {
             auto r = corvanta::GetSignOffReportFilter::create();
             r->serviceOrder = "SO1", r->segNo = "10", r->company = "100", r->empNo = "E7";
             return prepared(r, &corvanta::GetSignOffReportFilter::arrResponse);
         },
         "IReportService/getSignOffReportFilter", "/ReportManager/ReportService.svc",
         "<getSignOffReportFilter xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-123]]></accesstoken>"
         "<SO><![CDATA[SO1]]></SO><SOS><![CDATA[10]]></SOS><Company><![CDATA[100]]></Company>"
         "<Emp><![CDATA[E7]]></Emp></getSignOffReportFilter>",
         "<Filter><Name>Parts</Name></Filter>", Value::list({Value::dictionary({{"Name", "Parts"}})})},
        {"equipment text",
         [] {
             auto r = corvanta::GetEquipmentText::create();
             r->company = "100", r->unitNo = "U-1", r->cultureID = "ja-JP", r->employeeNo = "E7";
             return prepared(r, &corvanta::GetEquipmentText::stringresponse);
         },
         "IServiceText/GetEquipmentText", "/ServiceText/ServiceTextService.svc",
         "<Company><![CDATA[100]]></Company><UnitNo><![CDATA[U-1]]></UnitNo><CultureID><![CDATA[ja-JP]]></CultureID>"
         "<EmployeeNo><![CDATA[E7]]></EmployeeNo></GetEquipmentText>",
         "Hydraulik prüfen &amp; nachfüllen", Value("Hydraulik prüfen & nachfüllen")},
        {"segment texts saved",
         [] {
             auto r = corvanta::SetText::create();
             r->text = corvanta::SetText::textFragment(Value::dictionary({
                 {"EmployeeNo", "E7"}, {"Language", "de-DE"}, {"SONo", "SO1"}, {"SOSegmentNo", "10"},
                 {"CauseText", "  Leck am Ventil\n\n"}, {"isCauseEdit", "true"},
                 {"ComplaintText", "unchanged"}, {"isComplaintEdit", "false"}, {"UpdateStatus", "0"},
             }));
             r->companyNo = "100", r->employeeNo = "E7";
             return prepared(r, &corvanta::SetText::stringresponse);
         },
         "IServiceText/SetText", "/ServiceText/ServiceTextService.svc",
         std::string("<text xmlns:d4p1=\"") + kDataContracts + "ServiceText.DataContracts\" xmlns:i=\"" +
             kSchemaInstance + "\"><d4p1:EmployeeNo><![CDATA[E7]]></d4p1:EmployeeNo>"
             "<d4p1:Language><![CDATA[de-DE]]></d4p1:Language><d4p1:SONo><![CDATA[SO1]]></d4p1:SONo>"
             "<d4p1:SOSegmentNo><![CDATA[10]]></d4p1:SOSegmentNo><d4p1:CauseText><![CDATA[Leck am Ventil]]></d4p1:CauseText>"
             "<d4p1:isCauseEdit><![CDATA[true]]></d4p1:isCauseEdit><d4p1:isComplaintEdit><![CDATA[false]]></d4p1:isComplaintEdit>"
             "<d4p1:isCorrectionEdit><![CDATA[]]></d4p1:isCorrectionEdit><d4p1:isCoverageEdit><![CDATA[]]></d4p1:isCoverageEdit>"
             "<d4p1:isGeneralEdit><![CDATA[]]></d4p1:isGeneralEdit></text>"
             "<companyNo><![CDATA[100]]></companyNo><employeeNo><![CDATA[E7]]></employeeNo></SetText>",
         "true", Value("Texts saved.")},
        {"segment texts answered in other letter case are not saved",
         [] {
             auto r = corvanta::SetText::create();
             return prepared(r, &corvanta::SetText::stringresponse);
         },
         "IServiceText/SetText", "/ServiceText/ServiceTextService.svc", "<text xmlns:d4p1=", "True",
         Value("The reply could not be read.")},
        {"device registration",
         [] {
             AppDelegate::shared()->isADUser = "";
             auto r = corvanta::SavePushData::create();
             r->devicetoken = "dev-tok", r->empid = "E7", r->flag = "true";
             r->company = corvanta::SavePushData::companyFragment({Value("100"), Value("200")});
             r->model = "Desktop", r->osversion = "Linux 6.1", r->moreinfo = "1920x1080(pixels) 1920x1080(logical)";
             return Prepared{r, [] { return Value(); }};
         },
         "IAuthentication/SaveDeviceDetails", "/OrganisationManager/AuthenticationService.svc",
         std::string("<EmployeeId><![CDATA[E7]]></EmployeeId><Company xmlns:d4p1=\"") + kArrays + "\" xmlns:i=\"" +
             kSchemaInstance + "\"><d4p1:string><![CDATA[100]]></d4p1:string><d4p1:string><![CDATA[200]]></d4p1:string>"
             "</Company><DeviceType><![CDATA[ios]]></DeviceType><status><![CDATA[true]]></status>"
             "<VoipDeviceToken><![CDATA[]]></VoipDeviceToken><Model><![CDATA[Desktop]]></Model>",
         "<Ignored>1</Ignored>", Value()},
        {"device registration under directory sign-in",
         [] {
             AppDelegate::shared()->isADUser = "azuread";
             auto r = corvanta::SavePushData::create();
             r->company = corvanta::SavePushData::companyFragment({Value("200"), Value("300")});
             return Prepared{r, [] { return Value(); }};
         },
         "IAuthentication/SaveDeviceDetails", "/OrganisationManager/AuthenticationService.svc",
         "\"><d4p1:string><![CDATA[100]]></d4p1:string></Company>", "", Value()},
        {"directory settings from a typed address",
         [this] {
             storeBaseURL("http://127.0.0.1:9/");  // nothing listens there
             auto r = corvanta::GetADData::create();
             r->settingsBaseURL = backOffice.baseUrl();
             return Prepared{r, [r] {
                                 return Value::dictionary({{"isADUser", Value(r->isADUser)},
                                                           {"appEnvironment", Value(r->appEnvironment)},
                                                           {"validateBy", Value(r->validateBy)}});
                             }};
         },
         "ISettings/GetADData", "/Settings/SettingsService.svc",
         "<soap:Body><GetADData xmlns=\"http://tempuri.org/\"></GetADData></soap:Body>",
         "<KeyValueOfstringstring><Key> ADCheck\t</Key><Value>AzureAD</Value></KeyValueOfstringstring>"
         "<KeyValueOfstringstring><Key>adcheck</Key><Value>ignored</Value></KeyValueOfstringstring>"
         "<KeyValueOfstringstring><Key>Environment</Key><Value>QA</Value></KeyValueOfstringstring>"
         "<KeyValueOfstringstring><Key>ValidateBy</Key><Value>UPN</Value></KeyValueOfstringstring>",
         Value::dictionary({{"isADUser", "AzureAD"}, {"appEnvironment", "QA"}, {"validateBy", "UPN"}})},
        {"directory settings with an empty mode",
         [] {
             auto r = corvanta::GetADData::create();
             return prepared(r, &corvanta::GetADData::isADUser);
         },
         "ISettings/GetADData", "/Settings/SettingsService.svc", "<GetADData xmlns=",
         "<KeyValueOfstringstring><Key>ADCheck</Key><Value></Value></KeyValueOfstringstring>", Value("false")},
        {"cultures",
         [] { return prepared(corvanta::GetERPCultureID::create(), &corvanta::GetERPCultureID::cultureIDDetails); },
         "ISettings/GetERPCultureID", "/Settings/SettingsService.svc",
         "<soap:Body><GetERPCultureID xmlns=\"http://tempuri.org/\"></GetERPCultureID></soap:Body>",
         "<Culture><CultureID>de-DE</CultureID><ERPCultureID>D</ERPCultureID></Culture>",
         Value::list({Value::dictionary({{"CultureID", "de-DE"}, {"ERPCultureID", "D"}})})},
        {"call record",
         [] {
             auto r = corvanta::ConnectUsers::create();
             r->fromEmployeeCode = "E7", r->toEmployeeCode = "E9", r->fromEmployeeName = "Anna";
             r->toEmployeeName = "Ben", r->communicationType = "video", r->callerDeviceInfo = "ios";
             r->communicationID = "C1", r->status = "Started", r->company = "100", r->so = "SO1";
             r->sos = "10", r->startTime = "2025-06-15T10:00:00", r->endTime = "2025-06-15T10:30:00";
             r->serviceCenter = "SC1";
             return prepared(r, &corvanta::ConnectUsers::dictResponse);
         },
         "ICommunication/ConnectUsers", "/ServiceManager/CommunicationService.svc",
         "<toEmployeeName><![CDATA[Ben]]></toEmployeeName><CommunicationType><![CDATA[video]]></CommunicationType>"
         "<CallerDeviceInfo><![CDATA[ios]]></CallerDeviceInfo><ReceiverDeviceInfo><![CDATA[]]></ReceiverDeviceInfo>"
         "<CommunicationID><![CDATA[C1]]></CommunicationID><Status><![CDATA[Started]]></Status>"
         "<Company><![CDATA[100]]></Company><ServiceOrder><![CDATA[SO1]]></ServiceOrder>"
         "<ServiceOrderSeg><![CDATA[10]]></ServiceOrderSeg><EstStartTime><![CDATA[2025-06-15T10:00:00]]></EstStartTime>"
         "<EstEndTime><![CDATA[2025-06-15T10:30:00]]></EstEndTime><ServiceCenter><![CDATA[SC1]]></ServiceCenter>"
         "</ConnectUsers>",
         "<CommunicationID>C1</CommunicationID><Status> Connected </Status>",
         Value::dictionary({{"CommunicationID", "C1"}, {"Status", "Connected"}})},
        {"room token, empty result is an empty record",
         [] {
             auto r = corvanta::GetATForEmployee::create();
             r->employeeCode = "E7", r->roomNo = "room-1";
             return prepared(r, &corvanta::GetATForEmployee::dictResponse);
         },
         "ICommunication/GetATForEmployee", "/ServiceManager/CommunicationService.svc",
         "<accesstoken><![CDATA[tok-123]]></accesstoken><toEmployeeCode><![CDATA[E7]]></toEmployeeCode>"
         "<RoomName><![CDATA[room-1]]></RoomName></GetATForEmployee>",
         "", Value(Value::Dictionary{})},
        {"exception log",
         [] {
             auto r = corvanta::LogException::create();
             r->dictExtraData = {{"screen", Value("Debrief")}};
             r->exceptionType = "PHImageManager:requestImageForAsset", r->applicationName = "Corvanta_iOS";
             return prepared(r, &corvanta::LogException::stringresponse);
         },
         "ICommonComponents/LogException", "/CommonComponentsManager/CommonComponentService.svc",
         "<d4p1:Data><KeyValueOfstringstring><Key><![CDATA[screen]]></Key><Value><![CDATA[Debrief]]></Value>"
         "</KeyValueOfstringstring></d4p1:Data><d4p1:ExceptionType><![CDATA[PHImageManager:requestImageForAsset]]>",
         "logged", Value("logged")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeBaseURL(stored);
        backOffice.reply(c.action, c.resultXml);
        const std::size_t before = backOffice.server().requestCount();
        const Prepared p = c.make();
        ASSERT_TRUE(send(p.request));

        EXPECT_FALSE(p.request->errorText()) << *p.request->errorText();
        EXPECT_EQ(p.result(), c.expected);
        ASSERT_EQ(backOffice.server().requestCount(), before + 1);
        const auto sent = backOffice.server().requests().back();
        EXPECT_EQ(sent.path, c.path);
        EXPECT_EQ(sent.header("SOAPAction"), "http://tempuri.org/" + c.action);
        EXPECT_NE(sent.body.find(c.bodyPart), std::string::npos) << sent.body;
    }
}

TEST_F(BackOfficeRequests, FaultsAndUnusableResultsReachErrorText) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BaseDO>()> make;
        std::string action;
        std::optional<std::string> faultMessage;  // else `raw` with status 500, or an empty result
        std::string raw;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"defaults fault is localised", [] { return corvanta::GetSODefaultParameters::create(); },
         "IServiceOrder/GetSODefaultParameters", "NoSuchOrder", "", "The order does not exist."},
        {"defaults with an empty result fail", [] { return corvanta::GetSODefaultParameters::create(); },
         "IServiceOrder/GetSODefaultParameters", std::nullopt, "", "The reply could not be read."},
        {"grid save passes the message unchanged",
         [] { return corvanta::SaveSegmentGridColumnOrderMobile::create(); },
         "IServiceOrder/SaveSegmentGridColumnOrderMobile", "NoSuchOrder", "", "NoSuchOrder"},
        {"alarm-code fault without a message still fails", [] { return corvanta::AlarmCodes::create(); },
         "IServiceOrder/GetAlarmDetails", std::nullopt, kFaultWithoutMessage, "The reply could not be read."},
        {"device registration fault", [] { return corvanta::SavePushData::create(); },
         "IAuthentication/SaveDeviceDetails", "NoSuchOrder", "", "The order does not exist."},
        {"device registration fault without a message still fails", [] { return corvanta::SavePushData::create(); },
         "IAuthentication/SaveDeviceDetails", std::nullopt, kFaultWithoutMessage, "The reply could not be read."},
        {"equipment text fault that is no key", [] { return corvanta::GetEquipmentText::create(); },
         "IServiceText/GetEquipmentText", "Unit U-1 unknown", "", "Unit U-1 unknown"},
        {"directory settings fault", [] { return corvanta::GetADData::create(); }, "ISettings/GetADData",
         "NoSuchOrder", "", "The order does not exist."},
        {"room token fault", [] { return corvanta::GetATForEmployee::create(); }, "ICommunication/GetATForEmployee",
         "NoSuchOrder", "", "The order does not exist."},
    };
    storeBaseURL(backOffice.baseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.faultMessage) {
            backOffice.fault(c.action, *c.faultMessage);
        } else if (!c.raw.empty()) {
            backOffice.rawReply(c.action, 500, c.raw);
        } else {
            backOffice.reply(c.action, "");
        }
        capture.clear();
        auto request = c.make();
        ASSERT_TRUE(send(request));
        EXPECT_EQ(request->errorText(), c.expected);
        if (c.action == "IAuthentication/SaveDeviceDetails") {
            const auto log = capture.lines();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0], "error save SavePushData" + c.faultMessage.value_or(""));
        }
    }
}

// One rule for every request class: an empty result element is the operation's empty answer,
// while a response without it, or a fault in a success reply, answers nothing.
TEST_F(BackOfficeRequests, OnlyAReplyHoldingTheResultAnswersTheCall) {
    struct Case {
        const char* name;
        std::function<Prepared()> make;
        std::string action;
        Value emptyAnswer;  // the result after an empty result element
    };
    const std::vector<Case> cases = {
        {"order page", [] { return prepared(corvanta::GetPagedSOByServiceCenter::create(),
                                            &corvanta::GetPagedSOByServiceCenter::ordersarray); },
         "IServiceOrder/GetPagedServiceOrdersByServiceCenter", Value(Value::List{})},
        {"notification counts", [] { return prepared(corvanta::GetNotificationCount::create(),
                                                     &corvanta::GetNotificationCount::responseDict); },
         "IServiceOrder/GetNotificationCount", Value(Value::Dictionary{})},
        {"alarm codes", [] { return prepared(corvanta::AlarmCodes::create(), &corvanta::AlarmCodes::responseData); },
         "IServiceOrder/GetAlarmDetails", Value(Value::List{})},
        {"equipment text", [] { return prepared(corvanta::GetEquipmentText::create(),
                                                &corvanta::GetEquipmentText::stringresponse); },
         "IServiceText/GetEquipmentText", Value("")},
        {"text save answers in its own text", [] { return prepared(corvanta::SetText::create(),
                                                                   &corvanta::SetText::stringresponse); },
         "IServiceText/SetText", Value("The reply could not be read.")},
        {"directory settings", [] { return prepared(corvanta::GetADData::create(), &corvanta::GetADData::isADUser); },
         "ISettings/GetADData", Value("false")},
        {"cultures", [] { return prepared(corvanta::GetERPCultureID::create(),
                                          &corvanta::GetERPCultureID::cultureIDDetails); },
         "ISettings/GetERPCultureID", Value(Value::List{})},
        {"room token", [] { return prepared(corvanta::GetATForEmployee::create(),
                                            &corvanta::GetATForEmployee::dictResponse); },
         "ICommunication/GetATForEmployee", Value(Value::Dictionary{})},
        {"report filter", [] { return prepared(corvanta::GetSignOffReportFilter::create(),
                                               &corvanta::GetSignOffReportFilter::arrResponse); },
         "IReportService/getSignOffReportFilter", Value(Value::List{})},
        {"exception log", [] { return prepared(corvanta::LogException::create(),
                                               &corvanta::LogException::stringresponse); },
         "ICommonComponents/LogException", Value("")},
    };
    const auto envelope = [](const std::string& body) {
        return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + body +
               "</s:Body></s:Envelope>";
    };
    storeBaseURL(backOffice.baseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backOffice.reply(c.action, "");
        const Prepared answered = c.make();
        ASSERT_TRUE(send(answered.request));
        EXPECT_FALSE(answered.request->errorText()) << *answered.request->errorText();
        EXPECT_EQ(answered.result(), c.emptyAnswer);

        const std::string operation = c.action.substr(c.action.find('/') + 1);
        const std::string withoutResult = envelope("<" + operation + "Response xmlns=\"http://tempuri.org/\"/>");
        for (const std::string& body : {withoutResult, FakeBackOffice::faultEnvelope("NoSuchOrder")}) {
            backOffice.rawReply(c.action, 200, body);
            const Prepared unanswered = c.make();
            const Value before = unanswered.result();
            ASSERT_TRUE(send(unanswered.request));
            EXPECT_EQ(unanswered.request->errorText(), "The reply could not be read.") << body;
            EXPECT_FALSE(unanswered.request->isError());
            EXPECT_EQ(unanswered.result(), before) << body;
        }
    }

    // An operation that answers with no result succeeds on its bare response, never on a fault
    // or on a reply that is not its response.
    struct Bare {
        std::string body;
        std::optional<std::string> errorText;
    };
    const std::vector<Bare> bare = {
        {envelope("<SaveDeviceDetailsResponse xmlns=\"http://tempuri.org/\"/>"), std::nullopt},
        {backOffice.resultEnvelope("SaveDeviceDetails", ""), std::nullopt},
        {FakeBackOffice::faultEnvelope("NoSuchOrder"), "The reply could not be read."},
        {envelope(""), "The reply could not be read."},
        {envelope("<SaveDeviceDetailsResult/>"), "The reply could not be read."},
    };
    for (const auto& b : bare) {
        SCOPED_TRACE(b.body);
        backOffice.rawReply("IAuthentication/SaveDeviceDetails", 200, b.body);
        auto request = corvanta::SavePushData::create();
        ASSERT_TRUE(send(request));
        EXPECT_EQ(request->errorText(), b.errorText);
    }
}

}  // namespace back_office_requests_test
