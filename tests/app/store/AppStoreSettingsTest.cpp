#include <gtest/gtest.h>

#include "app/core/session/Employee.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Keychain.h"
#include "tests/app/store/AppStoreTestSupport.h"

namespace app_store_settings_test {

using namespace corvanta;
using app_store_test_support::AppStoreTest;
using platform::Value;

class AppStoreSettingsTest : public AppStoreTest {
protected:
    // Signs "E7" in: credentials row and Users row.
    void signIn(const std::string& employeeNo = "E7") {
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        CoreDataHelper::saveCredentials(Value(employeeNo), "employeeNo");
        CoreDataHelper::saveBindedCompanyEntity({"C1"}, employeeNo);
    }
    bool fileContains(const std::string& text) {
        return fileQuery("SELECT count(*) FROM \"Users\" WHERE instr(CAST(\"empobj\" AS TEXT), '" + text +
                         "') > 0 OR instr(\"empobj\", CAST('" + text + "' AS BLOB)) > 0") != "0" ||
               fileQuery("SELECT count(*) FROM \"Credentials\" WHERE instr(\"password\", '" + text + "') > 0") != "0";
    }
};

TEST_F(AppStoreSettingsTest, FirstLaunchWritesDefaultsOnce) {
    CoreDataHelper::makeAndSaveSetting_IfNotDone();
    EXPECT_EQ(CoreDataHelper::getTheBaseUrlString(), "");
    EXPECT_EQ(CoreDataHelper::getsettingforLogin(), "no");
    EXPECT_EQ(CoreDataHelper::getsettingforIsADUser(), "false");
    EXPECT_EQ(CoreDataHelper::getIsBaseURLUpdatedFromLaunch(), "Launch");
    EXPECT_EQ(CoreDataHelper::getIsBaseURLUpdatedFromSetting(), "Launch");
    EXPECT_EQ(CoreDataHelper::getCredentials("locationInterval"), Value("15"));
    EXPECT_EQ(CoreDataHelper::getCredentials("appmode"), Value("false"));
    EXPECT_EQ(CoreDataHelper::getCredentials("calendarSyncMode"), Value(true));
    EXPECT_EQ(CoreDataHelper::getCredentials("anyNewAssignOrder"), Value(false));
    EXPECT_TRUE(AppDelegate::shared()->syncWithCalendar);
    EXPECT_EQ(AppDelegate::shared()->isADUser, "false");

    // A second launch keeps what the technician has set since.
    ASSERT_TRUE(CoreDataHelper::saveThisBaseURLString("https://dealer.example/").ok());
    relaunch();
    CoreDataHelper::makeAndSaveSetting_IfNotDone();
    EXPECT_EQ(CoreDataHelper::getTheBaseUrlString(), "https://dealer.example/");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Settings\""), "1");
}

TEST_F(AppStoreSettingsTest, SettingsRoundTripAndCultureLookup) {
    // Before the first launch there is no row: getters give nothing.
    EXPECT_EQ(CoreDataHelper::getsettingforBreakCode(), std::nullopt);
    EXPECT_EQ(CoreDataHelper::getERPCultureIdFromCultureId("fr-CA"), "2");
    CoreDataHelper::makeAndSaveSetting_IfNotDone();

    CoreDataHelper::updatebaseURL("https://a.example/");
    CoreDataHelper::savesettingforAppEnvironment("PROD");
    CoreDataHelper::savesettingforBreakCode("B9");
    CoreDataHelper::setAutoPopulatTechNameOnSignoff("1");
    CoreDataHelper::saveCultureInfo(Value::list({Value::dictionary({{"CultureID", "ja"}, {"ERPCultureID", "4"}}),
                                                 Value::dictionary({{"CultureID", "fr-CA"}, {"ERPCultureID", 3}})}));
    relaunch();
    EXPECT_EQ(CoreDataHelper::getTheBaseUrlString(), "https://a.example/");
    EXPECT_EQ(CoreDataHelper::getsettingForAppEvironment(), "PROD");
    EXPECT_EQ(CoreDataHelper::getsettingforBreakCode(), "B9");
    EXPECT_EQ(CoreDataHelper::getAutoPopulatTechNameOnSignoff(), "1");
    struct Case {
        const char* culture;
        const char* erp;
    };
    for (const Case& c : {Case{"ja", "4"}, Case{"fr-CA", "3"}, Case{"de", "2"}, Case{"", "2"}}) {
        EXPECT_EQ(CoreDataHelper::getERPCultureIdFromCultureId(c.culture), c.erp) << c.culture;
    }
}

TEST_F(AppStoreSettingsTest, CredentialsRoundTripWithThePasswordOutOfTheFile) {
    EXPECT_TRUE(CoreDataHelper::getCredentials("company").isNull());
    // An unknown key still creates the row.
    ASSERT_TRUE(CoreDataHelper::saveCredentials(Value("x"), "nonsense").ok());
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Credentials\""), "1");
    EXPECT_TRUE(CoreDataHelper::getCredentials("nonsense").isNull());

    CoreDataHelper::saveCredentials(Value("AB12"), "employeeNo");
    CoreDataHelper::saveCredentials(Value("C1"), "company");
    CoreDataHelper::saveCredentials(Value("enciphered-secret"), "password");
    CoreDataHelper::saveCredentials(Value(false), "calendarSyncMode");
    EXPECT_FALSE(AppDelegate::shared()->syncWithCalendar);
    CoreDataHelper::saveCredentials(Value(true), "anyNewAssignOrder");
    relaunch();
    EXPECT_EQ(CoreDataHelper::getTheUsername(), "AB12");
    EXPECT_EQ(CoreDataHelper::getCredentials("company"), Value("C1"));
    EXPECT_EQ(CoreDataHelper::getCredentials("password"), Value("enciphered-secret"));
    EXPECT_EQ(CoreDataHelper::getCredentials("calendarSyncMode"), Value(false));
    EXPECT_EQ(CoreDataHelper::getCredentials("anyNewAssignOrder"), Value(true));
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Credentials\" WHERE \"password\" IS NOT NULL"), "0");
    EXPECT_FALSE(fileContains("enciphered-secret"));
}

TEST_F(AppStoreSettingsTest, UsersAreFoundIgnoringCaseAndKeepTheirSettings) {
    signIn("AB12");
    EXPECT_TRUE(CoreDataHelper::isUserswithemployeeNo("ab12", "Users"));
    EXPECT_FALSE(CoreDataHelper::isUserswithemployeeNo("AB1", "Users"));
    EXPECT_FALSE(CoreDataHelper::getuserswithemployeeNo("ab12", "NoSuchEntity").has_value());

    const platform::Date synced(770000000.0);
    CoreDataHelper::saveusersettings(Value("true"), "technicianbool");
    CoreDataHelper::saveusersettings(Value::dictionary({{"SendLaborData", "true"}}), "settingsobj");
    CoreDataHelper::saveusersettings(Value::list({Value::dictionary({{"MenuCode", "M1"}})}), "accessrights");
    CoreDataHelper::saveusersettings(Value(synced), "lastsync");
    relaunch();
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("technicianbool"), Value("true"));
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("settingsobj")["SendLaborData"], Value("true"));
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("accessrights")[0]["MenuCode"], Value("M1"));
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("lastsync"), Value(synced));
    EXPECT_TRUE(CoreDataHelper::getusersettingsfor("employeeNo").isNull());

    // Another employee without a Users row: writes change nothing.
    CoreDataHelper::saveCredentials(Value("ZZ"), "employeeNo");
    CoreDataHelper::saveusersettings(Value("false"), "technicianbool");
    EXPECT_TRUE(CoreDataHelper::getusersettingsfor("technicianbool").isNull());
    EXPECT_EQ(fileQuery("SELECT \"technicianbool\" FROM \"Users\""), "true");
}

// The session token of the stored employee record lives in the keychain, reads back whole,
// and sign-out forgets it everywhere.
TEST_F(AppStoreSettingsTest, AccessTokenStaysOutOfTheFileAndSignOutClearsIt) {
    signIn("E7");
    const Value record = Value::dictionary({{"AccessToken", "tok-123"}, {"EmployeeNo", "E7"}, {"Extra", 5}});
    ASSERT_TRUE(CoreDataHelper::saveusersettings(record, "empobj").ok());
    relaunch();
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("empobj"), record);
    EXPECT_FALSE(fileContains("tok-123"));

    // A record without a token reads back without one.
    CoreDataHelper::saveusersettings(Value::dictionary({{"EmployeeNo", "E7"}}), "empobj");
    EXPECT_FALSE(CoreDataHelper::getusersettingsfor("empobj").contains("AccessToken"));

    CoreDataHelper::saveusersettings(record, "empobj");
    ASSERT_TRUE(CoreDataHelper::clearStoredAccessTokens().ok());
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("empobj")["AccessToken"], Value(""));
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("empobj")["Extra"], Value(5));
    EXPECT_EQ(platform::Keychain::getString(CoreDataHelper::kKeychainService, "password"), std::nullopt);
}

TEST_F(AppStoreSettingsTest, SigningOutForgetsTheStoredToken) {
    signIn("E7");
    ASSERT_TRUE(CoreDataHelper::saveusersettings(Value::dictionary({{"AccessToken", "tok-9"}}), "empobj").ok());
    AppDelegate::shared()->showSplash(true);
    relaunch();
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("empobj")["AccessToken"], Value(""));
    EXPECT_FALSE(fileContains("tok-9"));
}

TEST_F(AppStoreSettingsTest, RenamedUserKeepsTokenAndDeletedUserLosesCredentials) {
    signIn("ad\\jdoe");
    CoreDataHelper::saveCredentials(Value("pw"), "password");
    CoreDataHelper::saveusersettings(Value::dictionary({{"AccessToken", "tok"}}), "empobj");
    CoreDataHelper::saveusersettingsToReplaceADUsername("AD\\JDOE", "E55");
    EXPECT_FALSE(CoreDataHelper::isUserswithemployeeNo("ad\\jdoe", "Users"));
    CoreDataHelper::saveCredentials(Value("E55"), "employeeNo");
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("empobj")["AccessToken"], Value("tok"));

    // The credentials row goes even when it names someone else.
    CoreDataHelper::saveCredentials(Value("OTHER"), "employeeNo");
    CoreDataHelper::deleteUser("E55");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Users\""), "0");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Credentials\""), "0");
    EXPECT_TRUE(CoreDataHelper::getCredentials("password").isNull());
    CoreDataHelper::saveCredentials(Value("E55"), "employeeNo");
    EXPECT_TRUE(CoreDataHelper::getCredentials("password").isNull());
}

// Whether travel is fully configured, by where hours and distance are booked.
TEST_F(AppStoreSettingsTest, TravelSetupDecidesFromBookingsAndMonthlyOrders) {
    auto monthly = CoreDataHelper::makeObject<TravelMonthlyWO>();
    monthly->set(TravelMonthlyWO::company, "C1");
    monthly->set(TravelMonthlyWO::servicecenter, "S1");
    monthly->set(TravelMonthlyWO::travelmode, "Hóurs");
    monthly->set(TravelMonthlyWO::mwono, "MW1");
    monthly->set(TravelMonthlyWO::mwoseg, "01");
    auto incomplete = CoreDataHelper::makeObject<TravelMonthlyWO>();
    incomplete->set(TravelMonthlyWO::company, "C1");
    incomplete->set(TravelMonthlyWO::servicecenter, "S1");
    incomplete->set(TravelMonthlyWO::travelmode, "MILES");
    incomplete->set(TravelMonthlyWO::mwono, "MW2");
    incomplete->set(TravelMonthlyWO::mwoseg, "");
    CoreDataHelper::saveAllCDStuff();

    struct Case {
        bool hs, hm, m, ms, mm;
        const char* serviceCenter;
        bool configured;
    };
    const Case cases[] = {
        {true, false, false, false, false, "S1", true},    // hours on the order, no distance
        {true, false, true, true, false, "S1", true},      // both on the order
        {false, true, false, false, false, "S1", true},    // hours monthly, configured
        {false, true, false, false, false, "S2", false},   // hours monthly, other centre
        {false, false, true, false, true, "S1", false},    // no hours booking at all
        {true, false, true, false, true, "S1", false},     // distance monthly: miles order incomplete
        {false, true, true, false, true, "S1", false},     // both monthly: miles missing
        {false, false, false, false, false, "S1", false},  // nothing booked
    };
    auto app = AppDelegate::shared();
    for (const Case& c : cases) {
        app->isHrsSO = c.hs;
        app->isHrsMon = c.hm;
        app->isTravelInMiles = c.m;
        app->isMilesSO = c.ms;
        app->isMilesMon = c.mm;
        app->isTravelSetupConfigured = !c.configured;
        CoreDataHelper::configureTravelSetup("C1", c.serviceCenter);
        EXPECT_EQ(app->isTravelSetupConfigured, c.configured)
            << c.hs << c.hm << c.m << c.ms << c.mm << " " << c.serviceCenter;
    }
}

TEST_F(AppStoreSettingsTest, TravelDataCopiesTheCompanyConfiguration) {
    auto details = CoreDataHelper::makeObject<TravelDetails>();
    details->set(TravelDetails::company, "C1");
    details->set(TravelDetails::istravelinhours, true);
    details->set(TravelDetails::ishoursmos, true);
    details->set(TravelDetails::traveltaskcode, "TRV");
    details->set(TravelDetails::costcompcode, "CC");
    details->set(TravelDetails::distanceUnit, "km");
    CoreDataHelper::saveAllCDStuff();

    auto app = AppDelegate::shared();
    app->traveltaskcode = "before";
    int calls = 0;
    CoreDataHelper::setupTravelData("C2", [&](bool ok) { calls += ok; });
    EXPECT_EQ(app->traveltaskcode, "before");
    CoreDataHelper::setupTravelData("C1", [&](bool ok) { calls += ok; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(app->isTravelInHours);
    EXPECT_TRUE(app->isHrsMon);
    EXPECT_FALSE(app->isHrsSO);
    EXPECT_EQ(app->traveltaskcode, "TRV");
    EXPECT_EQ(app->travelcostcode, "CC");
    EXPECT_EQ(app->distanceUnit, "km");
}

}  // namespace app_store_settings_test
