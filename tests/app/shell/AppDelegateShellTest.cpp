// The app's delegate as the program runs it: start-up from the push the app was launched
// from, the window with its side menu, the sign-out reset (also when the back office refuses
// the session during a sync run), the session's computed values and the reaction to
// reachability changes.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuilletFramework/FormManager.h"
#include "QuilletFramework/FormRepositoryConfiguration.h"
#include "app/core/base/Common.h"
#include "app/core/offline/Sync.h"
#include "app/core/offline/SyncUpload.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegateShell.h"
#include "app/shell/AppLaunchScreenController.h"
#include "app/shell/AppScenes.h"
#include "app/shell/SideMenuViewController.h"
#include "platform/Clock.h"
#include "platform/Keychain.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/device/WatchSession.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Window.h"
#include "tests/app/offline/SyncTestSupport.h"
#include "tests/support/FakeJournalServer.h"
#include "tests/support/MainLoop.h"

namespace app_delegate_shell_test {

using corvanta::AppDelegate;
using corvanta::AppDelegateShell;
using corvanta::CoreDataHelper;
using corvanta::SegmentText;
using corvanta::Sync;
using corvanta::Timelog;
using platform::Value;
using platform::net::NetworkStatus;
using platform::net::Reachability;
using platform::testing::FakeJournalServer;
using platform::testing::pumpUntil;
using sync_test_support::L;

// Alerts as "title: message #tag".
class TaggedPresenter : public corvanta::Common::Presenter {
public:
    void removeLoader() override {}
    void showAlert(const std::string& title, const std::string& message, const std::string&, const std::string&,
                   int tag) override {
        alerts.push_back(title + ": " + message + " #" + std::to_string(tag));
    }
    std::vector<std::string> alerts;
};

// A technician "E1" signed in against the fake back office, with the program's delegate
// installed in place of the plain session.
class ShellTest : public sync_test_support::SyncPhaseTest {
protected:
    ShellTest() {
        corvanta::AppScenes::registerAll();
        auto plain = AppDelegate::shared();
        app = AppDelegateShell::install();
        app->emp = plain->emp;
        app->isloggedin = true;
        app->loggedInServiceCentre = plain->loggedInServiceCentre;
    }

    // A new run of the program with these launch options.
    std::shared_ptr<AppDelegateShell> launch(const Value& options = Value()) {
        auto emp = app->emp;
        const bool signedIn = app->isloggedin;
        app = AppDelegateShell::install();
        app->emp = emp;
        app->isloggedin = signedIn;
        EXPECT_TRUE(app->didFinishLaunchingWithOptions(options));
        platform::testing::pump();
        return app;
    }

    static void journalRow(const std::string& order, const std::string& employee, const std::string& sent) {
        CoreDataHelper::saveTimelogwithdict(Value::dictionary({{"serviceOrder", Value(order)},
                                                               {"segmentNo", Value("10")},
                                                               {"task", Value("40")},
                                                               {"taskstatus", Value("APPROVED")},
                                                               {"company", Value("C1")},
                                                               {"serviceCenter", Value("SC1")},
                                                               {"employeeNo", Value(employee)},
                                                               {"starttime", Value(platform::Clock::now())},
                                                               {"endtime", Value(platform::Clock::now())},
                                                               {"registrationdate", Value(platform::Clock::now())},
                                                               {"updatestatus", Value(sent)}}),
                                            "SaveAction");
    }
    static void segmentText(const std::string& order, const std::string& employee, const std::string& sent) {
        auto row = CoreDataHelper::makeObject<SegmentText>();
        row->set(SegmentText::serviceOrderNo, order);
        row->set(SegmentText::segmentNo, "10");
        row->set(SegmentText::company, "C1");
        row->set(SegmentText::employeeNo, employee);
        row->set(SegmentText::updatestatus, sent);
        row->set(SegmentText::segdict, Value::dictionary({{"SONo", Value(order)}, {"CauseText", Value("seal")}}));
        CoreDataHelper::saveAllCDStuff();
    }
    // "order/employee/sent" of every journal row and every segment text.
    static std::vector<std::string> journalRows() {
        std::vector<std::string> out;
        for (const auto& r : CoreDataHelper::getallobjects<Timelog>())
            out.push_back(r->get(Timelog::serviceOrderNo).value_or("") + "/" + r->get(Timelog::technician).value_or("") +
                          "/" + r->get(Timelog::updatestatus).value_or(""));
        return out;
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& r : CoreDataHelper::getallobjects<SegmentText>())
            out.push_back(r->get(SegmentText::serviceOrderNo).value_or("") + "/" +
                          r->get(SegmentText::employeeNo).value_or("") + "/" +
                          r->get(SegmentText::updatestatus).value_or(""));
        return out;
    }

    std::shared_ptr<AppDelegateShell> app;
};

// The launch screen sits at the centre of the container the window shows, the side menu on
// the left; the launch push decides the push flags.
TEST_F(ShellTest, StartUpFollowsTheLaunchPush) {
    const Value forms = Value::dictionary({{"ACT", Value("2")}, {"COM", Value("C1")}, {"TID", Value("T9")}});
    const Value formsNumber = Value::dictionary({{"ACT", Value(2)}});
    struct Case {
        const char* name;
        Value payload;  // null: launched without a push
        bool opened, formsPush;
    };
    const Case cases[] = {
        {"no push", Value(), false, false},
        {"forms push", forms, true, true},
        {"forms push, numeric action", formsNumber, true, true},
        {"order push", Value::dictionary({{"ACT", Value("0")}, {"SO", Value("SO1")}}), true, false},
        {"order removed", Value::dictionary({{"ACT", Value(1)}, {"SO", Value("SO1")}}), true, false},
        {"payload without ACT", Value::dictionary({{"SO", Value("SO1")}}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value options = Value::dictionary({});
        if (!c.payload.isNull())
            options = Value::dictionary({{AppDelegateShell::kLaunchOptionsRemoteNotificationKey, c.payload}});
        launch(options);
        EXPECT_EQ(app->isnotificationOpened, c.opened);
        EXPECT_EQ(app->AllowFormsPush, c.formsPush);
        EXPECT_EQ(app->quilletPushData, c.formsPush ? c.payload : Value());
        EXPECT_EQ(app->bellcounter, "0");
        EXPECT_TRUE(app->temppushdictarray.empty());
        EXPECT_FALSE(app->isAuthorizationFailed);

        ASSERT_TRUE(app->window);
        EXPECT_TRUE(app->window->isKeyWindow());
        auto container = app->container();
        ASSERT_TRUE(container);
        EXPECT_EQ(app->window->rootViewController(), container);
        EXPECT_EQ(container->centerViewController(), app->navControl);
        ASSERT_EQ(app->navControl->viewControllers().size(), 1u);
        EXPECT_EQ(app->navControl->viewControllers()[0], app->launchScreen());
        EXPECT_FALSE(app->launchScreen()->isLogout());
        EXPECT_TRUE(std::dynamic_pointer_cast<corvanta::SideMenuViewController>(container->leftMenuViewController()));
        EXPECT_FALSE(container->rightMenuViewController());
    }
    // The settings row exists from the first start on.
    EXPECT_EQ(CoreDataHelper::getsettingforLogin(), std::optional<std::string>("no"));
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Settings\""), "1");
}

// The open menu leaves 30 points of the centre screen in view.
TEST_F(ShellTest, MenuOpensThirtyPointsShortOfTheScreenWidth) {
    for (double width : {375.0, 320.0, 414.0}) {
        SCOPED_TRACE(width);
        platform::ui::DeviceTraits traits;
        traits.bounds = platform::ui::Rect(0, 0, width, 667);
        platform::ui::Screen::setTraits(traits);
        launch();
        EXPECT_EQ(app->menuWidth, width - 30);
        auto container = app->container();
        container->toggleLeftSideMenu();
        platform::testing::pump();
        EXPECT_EQ(container->menuState(), platform::ui::SideMenuState::LeftMenuOpen);
        EXPECT_EQ(container->leftMenuViewController()->view()->frame().size.width, width - 30);
        EXPECT_EQ(app->navControl->view()->frame().origin.x, width - 30);
    }
}

// What a sign-out reset leaves, in one comparable line.
std::string resetState(const std::shared_ptr<AppDelegateShell>& app,
                       const std::function<std::string(const std::string&)>& count) {
    auto defaults = platform::UserDefaults::standard();
    return "rows " + count("Users") + "," + count("Credentials") + "," + count("Timelog") + "," + count("SegmentText") +
           "," + count("BindedCompanies") + " settings " + count("Settings") + " login " +
           CoreDataHelper::getsettingforLogin().value_or("?") + " token " +
           (platform::Keychain::getString(CoreDataHelper::kTokenKeychainService, "E1") ? "kept" : "gone") +
           " emp " + std::to_string(app->emp->dict().size()) + " signedin " + (app->isloggedin ? "YES" : "NO") +
           " loggedout " + (defaults->boolean(AppDelegateShell::kLoggedOutDefault) ? "YES" : "NO") + " launch " +
           (app->launchScreen()->isLogout() ? "logout" : "fresh") + " root " +
           (app->window->rootViewController() == app->container() ? "new" : "old") + " formsjwt " +
           (defaults->string(quillet::FormManager::kJWTDefaultsKey) ? "kept" : "gone");
}

// A sign-out before sign-in (a new service address) wipes everything but the settings row; a
// second reset finds nothing more to do and leaves the same state.
TEST_F(ShellTest, TwoLogoutResetsInARowLeaveTheSameState) {
    launch();
    CoreDataHelper::saveCredentials(Value("E1"), "employeeNo");
    CoreDataHelper::saveBindedCompanyEntity({"C1"}, "E1");
    ASSERT_TRUE(CoreDataHelper::saveusersettings(Value::dictionary({{"AccessToken", "tok-1"}, {"EmployeeNo", "E1"}}),
                                                 "empobj")
                    .ok());
    ASSERT_TRUE(platform::Keychain::getString(CoreDataHelper::kTokenKeychainService, "E1"));
    journalRow("SO1", "E1", "0");
    segmentText("SO1", "E1", "0");
    platform::UserDefaults::standard()->set(quillet::FormManager::kJWTDefaultsKey, Value("jwt"));
    app->isloggedin = false;
    app->isRemoteNotificationReceived = true;
    const auto count = [this](const std::string& entity) {
        return fileQuery("SELECT count(*) FROM \"" + entity + "\"");
    };

    const auto oldRoot = app->window->rootViewController();
    app->showSplash(true);
    platform::testing::pump();
    EXPECT_NE(app->window->rootViewController(), oldRoot);
    EXPECT_FALSE(app->isRemoteNotificationReceived);
    EXPECT_TRUE(app->isLogout);
    const std::string first = resetState(app, count);
    EXPECT_EQ(first,
              "rows 0,0,0,0,0 settings 1 login no token gone emp 0 signedin NO loggedout YES launch logout root new "
              "formsjwt gone");
    app->showSplash(true);
    platform::testing::pump();
    EXPECT_EQ(resetState(app, count), first);

    // The watch is told to go back to its start.
    const auto& contexts = platform::device::WatchSession::defaultSession()->applicationContexts();
    const Value reset = Value::dictionary({{"Method", "resetwatch"}, {"Msg", Value(L("WatchLogoutMsg"))}});
    EXPECT_EQ(std::count(contexts.begin(), contexts.end(), reset), 2);
}

// The back office refuses the session while the journal goes up: the technician is signed
// out, but what he recorded offline and has not sent yet waits for his next sign-in; sent
// rows and other technicians' work go.
TEST_F(ShellTest, RefusedSessionDuringSyncKeepsExactlyThatTechniciansUnsentWork) {
    launch();
    journalRow("SO1", "E1", "0");
    journalRow("SO2", "E1", "1");
    journalRow("SO3", "E2", "0");
    segmentText("SO1", "E1", "0");
    segmentText("SO2", "E1", "1");
    segmentText("SO3", "E2", "0");
    CoreDataHelper::saveBindedCompanyEntity({"C1"}, "E1");
    FakeJournalServer journalServer(backOffice);
    journalServer.setFailure(FakeJournalServer::Failure::Fault, "AUTHORIZATIONFAILED");
    backOffice.fault("IServiceText/SetText", "AUTHORIZATIONFAILED");

    std::optional<Sync::UploadOutcome> outcome;
    corvanta::SyncUpload::create()->upload(Sync::create(), true, true,
                                           [&](Sync::UploadOutcome o) { outcome = o; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value() && app->isLogout; }, 10, "upload refused and reset"));
    platform::testing::pump();

    EXPECT_FALSE(app->isloggedin);
    EXPECT_TRUE(app->emp->dict().empty());
    EXPECT_EQ(journalRows(), std::vector<std::string>{"SO1/E1/0"});
    EXPECT_EQ(texts(), std::vector<std::string>{"SO1/E1/0"});
    // Kept in the file, everything else of the store gone.
    EXPECT_EQ(fileQuery("SELECT \"serviceOrderNo\" FROM \"Timelog\""), "SO1");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"BindedCompanies\""), "0");
    EXPECT_TRUE(platform::UserDefaults::standard()->boolean(AppDelegateShell::kLoggedOutDefault));

    // Once the sign-in screen is up, a sign-out for a new service address keeps nothing.
    app->launchLoginScreen(true);
    app->showSplash(true);
    platform::testing::pump();
    EXPECT_TRUE(journalRows().empty());
    EXPECT_TRUE(texts().empty());
}

// The session's computed values and the bell counter's setter, one row each.
TEST_F(ShellTest, SessionValuesFollowTheirRules) {
    std::vector<corvanta::TraceEntry> traces;
    app->emp->dict()["TraceModule"] = Value("RR");
    corvanta::TracerManager::setSink([&](const corvanta::TraceEntry& e) { traces.push_back(e); });
    const auto yes = [](bool b) { return std::string(b ? "YES" : "NO"); };
    const auto bell = [this](const char* text) {
        return [this, text] {
            app->setBellcounter(text);
            return app->bellcounter;
        };
    };
    const auto distance = [this, yes](const char* unit) {
        return [this, yes, unit] {
            app->distanceUnit = unit;
            return yes(app->isTravelDistanceUnitInMiles);
        };
    };
    const auto weather = [this, yes](const char* unit) {
        return [this, yes, unit] {
            app->defaultWeatherUnit = unit;
            return yes(app->isWeatherUnitInFahrenheit);
        };
    };
    const auto segmentLevel = [this, yes](bool hrsSO, bool inMiles, bool milesSO) {
        return [=, this] {
            app->isHrsSO = hrsSO;
            app->isTravelInMiles = inMiles;
            app->isMilesSO = milesSO;
            return yes(app->isTravelAtSegmentLevel());
        };
    };
    struct Case {
        const char* name;
        std::function<std::string()> read;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"bell -3", bell("-3"), "0"},
        {"bell 12", bell("12"), "12"},
        {"bell 0", bell("0"), "0"},
        {"distance ML", distance("ML"), "YES"},
        {"distance ml", distance("ml"), "YES"},
        {"distance km", distance("km"), "NO"},
        {"distance empty", distance(""), "YES"},
        {"weather FA", weather("FA"), "YES"},
        {"weather fa", weather("fa"), "YES"},
        {"weather ce", weather("ce"), "NO"},
        {"weather empty", weather(""), "YES"},
        {"hours on the order", segmentLevel(true, false, false), "YES"},
        {"miles on the order", segmentLevel(false, true, true), "YES"},
        {"miles on the order, not counted in miles", segmentLevel(false, false, true), "NO"},
        {"miles counted, booked monthly", segmentLevel(false, true, false), "NO"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;

    // One trace per bell change, with the clamped value as total and as received count.
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[1].content, "Document Count: 0 | Unactioned Count: 0 | Total count: 12 | Recieved Bell Count : 12");
    EXPECT_EQ(traces[0].content, "Document Count: 0 | Unactioned Count: 0 | Total count: 0 | Recieved Bell Count : 0");
    EXPECT_EQ(traces[1].type + "|" + traces[1].severity + "|" + traces[1].cause, "API|LOW|Upadte : setBellcounter ");
    // Assigning a unit flag picks that unit.
    app->isTravelDistanceUnitInMiles = false;
    EXPECT_EQ(app->distanceUnit, "km");
}

// Every read of a travel set-up that is not configured warns; a configured one never does.
TEST_F(ShellTest, TravelSetupNotConfiguredAlertsOncePerRead) {
    auto tagged = std::make_shared<TaggedPresenter>();
    corvanta::Common::setPresenter(tagged);
    app->isTravelSetupConfigured = false;
    EXPECT_FALSE(app->isTravelSetupConfigured);
    EXPECT_FALSE(app->isTravelSetupConfigured);
    EXPECT_FALSE(app->isTravelSetupConfigured.stored());
    const std::string alert = L("Information") + ": " + L("TravelSetupNotConfiguredMsg") + " #1001";
    EXPECT_EQ(tagged->alerts, (std::vector<std::string>{alert, alert}));
    app->isTravelSetupConfigured = true;
    EXPECT_TRUE(app->isTravelSetupConfigured);
    EXPECT_EQ(tagged->alerts.size(), 2u);
}

// Counts the synchronisation runs that got as far as their upload.
class CountingUpload : public Sync::UploadPhase {
public:
    void upload(const std::shared_ptr<Sync>&, bool withSync, bool, std::function<void(Sync::UploadOutcome)> done) override {
        runs.push_back(withSync);
        done(Sync::UploadOutcome::NoJournalRows);
    }
    std::vector<bool> runs;
};

// Losing the network takes the forms offline, sends the watch home and stops the timers;
// every return, a switch of networks too, brings the forms online and starts a sync run.
TEST_F(ShellTest, ReachabilityChangeSwitchesFormsTellsTheWatchAndSyncs) {
    auto upload = std::make_shared<CountingUpload>();
    Sync::setUploadPhase(upload);
    launch();
    auto watch = platform::device::WatchSession::defaultSession();
    auto forms = quillet::FormRepositoryConfiguration::shared();
    app->traveltimer = platform::Timer::scheduled(300, true, [] {});
    app->documentTimer = platform::Timer::scheduled(60, true, [] {});
    const std::size_t sentBefore = watch->sentMessages().size();

    Reachability::setSimulatedStatus(NetworkStatus::NotReachable);
    platform::testing::pump();
    EXPECT_TRUE(forms->offlineModeEnabled());
    ASSERT_EQ(watch->sentMessages().size(), sentBefore + 1);
    EXPECT_EQ(watch->sentMessages().back(),
              Value::dictionary({{"Method", "jumptohome"}, {"Msg", Value(L("AMNoInternet"))}}));
    EXPECT_FALSE(app->traveltimer->isValid());
    EXPECT_FALSE(app->documentTimer->isValid());
    EXPECT_TRUE(upload->runs.empty());

    Reachability::setSimulatedStatus(NetworkStatus::ReachableViaWiFi);
    ASSERT_TRUE(pumpUntil([&] { return upload->runs.size() == 1; }, 5, "sync run"));
    EXPECT_FALSE(forms->offlineModeEnabled());
    EXPECT_EQ(watch->sentMessages().back(), Value::dictionary({{"Method", "RestartWatch"}}));
    EXPECT_EQ(upload->runs, std::vector<bool>{true});

    Reachability::setSimulatedStatus(NetworkStatus::ReachableViaWWAN);
    ASSERT_TRUE(pumpUntil([&] { return upload->runs.size() == 2; }, 5, "second sync run"));
    EXPECT_EQ(watch->sentMessages().size(), sentBefore + 3);
}

}  // namespace app_delegate_shell_test
