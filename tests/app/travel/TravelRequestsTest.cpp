// The travel requests against the fake back office: the body each sends (nil marks, element
// order, the load flags), how its reply lands in its result and the app's running state, and
// how faults reach errorText.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/session/Employee.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/TravelRequests.h"
#include "tests/app/soap/RequestTestSupport.h"

namespace travel_requests_test {

using namespace corvanta;
using platform::Value;

constexpr const char* kOrderContract =
    "xmlns:d4p1=\"http://schemas.datacontract.org/2004/07/Corvanta.CorvantaManager.DataContracts\"";

std::string L(const char* key) { return LocalizeManager::localizedStringForKey(key); }

// Whether the parts appear in the text in this order.
::testing::AssertionResult inOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const auto& part : parts) {
        const std::size_t found = text.find(part, at);
        if (found == std::string::npos) return ::testing::AssertionFailure() << "missing or out of order: " << part;
        at = found + part.size();
    }
    return ::testing::AssertionSuccess();
}

class TravelRequests : public request_test_support::BackOfficeRequestTest {
protected:
    TravelRequests() : BackOfficeRequestTest({{"AccessToken", Value("tok-9")}, {"EmployeeNo", Value("E7")}}) {
        AppDelegate::shared()->settings->setDict(
            {{"LoadImageCountMobile", Value(" yes")}, {"LoadTPOCountMobile", Value("0")}});
    }

    std::string lastBody(const std::string& action) { return backOffice.requestBodies(action).back(); }
};

const char* kSegment =
    "<ServiceOrder><ServiceOrderNo>S1</ServiceOrderNo></ServiceOrder><Task><SegmentID>-5</SegmentID></Task>";

TEST_F(TravelRequests, StartAndEndSendTheirBodiesAndMoveTheTravelFlags) {
    struct Case {
        const char* name;
        bool start;
        bool withContent;
        const char* resultXml;
        std::vector<std::string> bodyParts;
    };
    const std::vector<Case> cases = {
        {"start without order, travel or map", true, false, kSegment,
         {"<StartTravel xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-9]]></accesstoken><employee ",
          std::string("<objServiceOrder ") + kOrderContract + " xsi:nil=\"true\"></objServiceOrder>",
          "<company><![CDATA[C1]]></company><applicationServiceCenter><![CDATA[SC1]]></applicationServiceCenter>",
          std::string("<Triinfo ") + kOrderContract + " xsi:nil=\"true\"></Triinfo>",
          std::string("<map ") + kOrderContract + "></map>",
          "<loadImageCount><![CDATA[1]]></loadImageCount><loadTPOCount><![CDATA[0]]></loadTPOCount>",
          "<dtUTCStartTime><![CDATA[2025-06-15T10:00:00]]></dtUTCStartTime></StartTravel>"}},
        {"start with contents; an empty result still starts", true, true, "",
         {std::string("<objServiceOrder ") + kOrderContract + " xsi:nil=\"false\"><d4p1:A>",
          std::string("<Triinfo ") + kOrderContract + " xsi:nil=\"false\"><d4p1:T>",
          std::string("<map ") + kOrderContract + "><d4p1:M>"}},
        {"end", false, false, kSegment,
         {"<EndTravel xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-9]]></accesstoken><employee ",
          std::string("<objServiceOrder ") + kOrderContract + " xsi:nil=\"true\"></objServiceOrder>",
          "<appServicecenter><![CDATA[SC1]]></appServicecenter><company><![CDATA[C1]]></company>",
          "<approvedfrom><![CDATA[ios]]></approvedfrom><computername><![CDATA[ios]]></computername>",
          "<sendforapproval><![CDATA[true]]></sendforapproval><EstimateMiles><![CDATA[12.5]]></EstimateMiles>",
          "<ActualMiles><![CDATA[0]]></ActualMiles><loadImageCount><![CDATA[1]]></loadImageCount>",
          "<loadTPOCount><![CDATA[0]]></loadTPOCount><createdBy><![CDATA[Ann]]></createdBy>",
          "<dtUTCEndTime><![CDATA[2025-06-15T11:00:00]]></dtUTCEndTime></EndTravel>"}},
    };
    auto app = AppDelegate::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->isSegmentStarted = app->isTravelStarted = !c.start;
        app->segment = SegmentBO::create({{"Old", Value("x")}});
        std::shared_ptr<BaseDO> request;
        std::string action;
        if (c.start) {
            auto r = StartTravel::create();
            r->empobj = "<d4p1:EmployeeNo>E7</d4p1:EmployeeNo>";
            r->company = "C1", r->servicecenter = "SC1", r->startTime = "2025-06-15T10:00:00";
            if (c.withContent) r->serviceorderobj = "<d4p1:A>1</d4p1:A>", r->triinfo = "<d4p1:T>1</d4p1:T>", r->map = "<d4p1:M>1</d4p1:M>";
            request = r, action = "IServiceOrder/StartTravel";
        } else {
            auto r = EndTravel::create();
            r->company = "C1", r->servicecenter = "SC1", r->approvedfrom = "ios", r->computerName = "ios";
            r->sendforapproval = "true", r->estimatemiles = "12.5", r->actualmiles = "0", r->createdBy = "Ann";
            r->endTime = "2025-06-15T11:00:00";
            request = r, action = "IServiceOrder/EndTravel";
        }
        backOffice.reply(action, c.resultXml);
        ASSERT_TRUE(send(request));
        EXPECT_FALSE(request->errorText());
        EXPECT_TRUE(inOrder(lastBody(action), c.bodyParts));
        EXPECT_EQ(app->isSegmentStarted, c.start);
        EXPECT_EQ(app->isTravelStarted, c.start);
        EXPECT_FALSE(app->segment->dict().count("Old"));
        EXPECT_EQ(app->segment->dict().count("Task"), std::string(c.resultXml).empty() ? 0u : 1u);
    }
}

TEST_F(TravelRequests, FaultsLeaveTheRunningStateAlone) {
    struct Case {
        const char* name;
        bool start;
        const char* message;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"start, a message that is a key", true, "Error", "Something went wrong"},
        {"end, a plain message", false, "Travel already ended", "Travel already ended"},
        {"start, no message", true, "", L("AMInvalidError")},
    };
    auto app = AppDelegate::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->isSegmentStarted = app->isTravelStarted = !c.start;
        auto before = app->segment;
        std::shared_ptr<BaseDO> request;
        if (c.start) {
            request = StartTravel::create();
            backOffice.fault("IServiceOrder/StartTravel", c.message);
        } else {
            request = EndTravel::create();
            backOffice.fault("IServiceOrder/EndTravel", c.message);
        }
        ASSERT_TRUE(send(request));
        EXPECT_EQ(request->errorText().value_or("-"), c.expected);
        EXPECT_EQ(app->isTravelStarted, !c.start);
        EXPECT_EQ(app->segment, before);
    }
}

TEST_F(TravelRequests, NoticesSendTheirValuesAndReadTheirAnswer) {
    struct Case {
        const char* name;
        bool eta;
        bool fault;
        const char* reply;  // result text or fault message
        std::string response, error, parseError;
    };
    const std::vector<Case> cases = {
        {"ETA answered", true, false, "Saved", "Saved", "-", ""},
        {"work site, empty answer", false, false, "", L("TravelLocationUpdated"), "-", ""},
        {"ETA refused", true, true, "Error", "", "Something went wrong", "Error"},
        {"work site refused", false, true, "No such order", "", "No such order", "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<BaseDO> request;
        std::string action;
        std::function<std::pair<std::string, std::string>()> read;
        if (c.eta) {
            auto r = UpdateTravelETA::create();
            r->company = "C1", r->serviceCenter = "SC1", r->so = "S1", r->sos = "2", r->estStartTime = "a";
            r->estEndTime = "b", r->lineNo = "0", r->employeeNo = "E7", r->employeeForemen = "F1";
            r->messageCode = "NtfTravelDelayed_2_1.500000_52.100000_4.300000";
            read = [r] { return std::make_pair(r->stringresponse, r->isParseError); };
            request = r, action = "IServiceOrder/SaveNotification";
        } else {
            auto r = TravelLocationUpdate::create();
            r->empobj = "<d4p1:EmployeeNo>E7</d4p1:EmployeeNo>", r->so = "S1", r->sos = "2", r->sendCustomerMsg = "true";
            read = [r] { return std::make_pair(r->stringresponse, r->isParseError); };
            request = r, action = "IServiceOrder/WorkSiteSMS";
        }
        if (c.fault) {
            backOffice.fault(action, c.reply);
        } else {
            backOffice.replyText(action, c.reply);
        }
        ASSERT_TRUE(send(request));
        EXPECT_EQ(request->errorText().value_or("-"), c.error);
        EXPECT_EQ(read().first, c.response);
        EXPECT_EQ(read().second, c.parseError);
        const std::string body = lastBody(action);
        if (c.eta) {
            EXPECT_TRUE(inOrder(body, {"<SaveNotification xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-9]]>",
                                       "<company><![CDATA[C1]]></company><serviceCenter><![CDATA[SC1]]></serviceCenter>",
                                       "<serviceOrder><![CDATA[S1]]></serviceOrder><seg><![CDATA[2]]></seg>",
                                       "<estStartTime><![CDATA[a]]></estStartTime><estEndTime><![CDATA[b]]></estEndTime>",
                                       "<lineNo><![CDATA[0]]></lineNo><employeeNo><![CDATA[E7]]></employeeNo>",
                                       "<employeeForemen><![CDATA[F1]]></employeeForemen>",
                                       "<messageCode><![CDATA[NtfTravelDelayed_2_1.500000_52.100000_4.300000]]>"}));
        } else {
            EXPECT_TRUE(inOrder(body, {"<WorkSiteSMS xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-9]]>",
                                       "<objEmployee xmlns:d4p1=", "xmlns:i=", "><d4p1:EmployeeNo>E7</d4p1:EmployeeNo></objEmployee>",
                                       "<SO><![CDATA[S1]]></SO><SOS><![CDATA[2]]></SOS>",
                                       "<sendCustomerMsg><![CDATA[true]]></sendCustomerMsg></WorkSiteSMS>"}));
        }
    }
}

TEST_F(TravelRequests, TravelDetailsMergeTheResultIntoOneDictionary) {
    backOffice.reply("ISettings/GetTravelDetails",
                     "<IsTravelinMiles>  true </IsTravelinMiles><DistanceUnit></DistanceUnit>"
                     "<MonthlyWOHours><MonthlyWO><Company>C1</Company><MWONo> M1 </MWONo><MWOSeg>1</MWOSeg>"
                     "<ServiceCenter>SC1</ServiceCenter><ServiceCenterName>North</ServiceCenterName>"
                     "<TravelMode>Hours</TravelMode></MonthlyWO><MonthlyWO><MWONo>M2</MWONo></MonthlyWO></MonthlyWOHours>"
                     "<MonthlyWOMiles></MonthlyWOMiles><IsTravelinMiles>false</IsTravelinMiles>");
    auto request = GetTravelDetails::create();
    request->company = "C1", request->dataLanguage = "EN";
    ASSERT_TRUE(send(request));
    EXPECT_FALSE(request->errorText());
    const Value& d = request->travelDetails;
    EXPECT_EQ(d["IsTravelinMiles"].stringValue(), "false");  // the later element wins
    EXPECT_TRUE(d["DistanceUnit"].isString());
    EXPECT_EQ(d["DistanceUnit"].stringValue(), "");
    ASSERT_EQ(d["MonthlyWOHours"].listPtr()->size(), 2u);
    EXPECT_EQ(d["MonthlyWOHours"][0]["MWONo"].stringValue(), "M1");
    EXPECT_EQ(d["MonthlyWOHours"][0]["TravelMode"].stringValue(), "Hours");
    EXPECT_EQ(d["MonthlyWOMiles"].stringValue(), "");
    EXPECT_TRUE(inOrder(lastBody("ISettings/GetTravelDetails"),
                        {"<accesstoken><![CDATA[tok-9]]></accesstoken><company><![CDATA[C1]]></company>",
                         "<DataLanguage><![CDATA[EN]]></DataLanguage><EmployeeNo><![CDATA[E7]]></EmployeeNo>"}));

    // A result without children is an empty set-up, still a success; a fault is localised.
    backOffice.reply("ISettings/GetTravelDetails", "");
    auto empty = GetTravelDetails::create();
    ASSERT_TRUE(send(empty));
    EXPECT_FALSE(empty->errorText());
    EXPECT_TRUE(empty->travelDetails.isDictionary() && empty->travelDetails.empty());
    backOffice.fault("ISettings/GetTravelDetails", "Error");
    auto refused = GetTravelDetails::create();
    ASSERT_TRUE(send(refused));
    EXPECT_EQ(refused->errorText().value_or(""), "Something went wrong");
    EXPECT_EQ(refused->isParseError, L("ATError"));
}

TEST_F(TravelRequests, TruckMasterDataRowsAreFlatRecords) {
    backOffice.reply("ISettings/GetAllTomTomMasterData",
                     "<Row><GroupID>1</GroupID><GroupName> Load </GroupName><MasterKey>K</MasterKey>"
                     "<MasterValue></MasterValue></Row><Row><GroupID>2</GroupID></Row>");
    auto request = GetAllTomTomMasterData::create();
    request->employeeNo = "E7", request->cultureID = "en-GB";
    ASSERT_TRUE(send(request));
    ASSERT_TRUE(request->result.isList());
    ASSERT_EQ(request->result.listPtr()->size(), 2u);
    EXPECT_EQ(request->result[0]["GroupName"].stringValue(), "Load");
    EXPECT_EQ(request->result[0]["MasterValue"].stringValue(), "");
    EXPECT_EQ(request->result[1]["GroupID"].stringValue(), "2");
    EXPECT_TRUE(inOrder(lastBody("ISettings/GetAllTomTomMasterData"),
                        {"<EmployeeNo><![CDATA[E7]]></EmployeeNo><CultureID><![CDATA[en-GB]]></CultureID>"}));
}

}  // namespace travel_requests_test
