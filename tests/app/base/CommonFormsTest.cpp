#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuilletFramework/FormManager.h"
#include "QuilletFramework/FormRepositoryConfiguration.h"
#include "QuilletFramework/QuilletDelegateForZembla.h"
#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Window.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/MainLoop.h"

namespace common_forms_test {

using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::CoreDataHelper;
using platform::Value;
using quillet::FormManager;
using quillet::FormRepositoryConfiguration;
namespace ui = platform::ui;

std::string L(const char* key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

// The framework's service: answers the first-screen request with what the test chose, from
// another thread as the real one does.
class FormsService : public FormManager::Service {
public:
    void hasLocalTransactions(const FormRepositoryConfiguration&, FormManager::ResultCompletion done) override {
        done(false);
    }
    void submitLocalTransactions(const FormRepositoryConfiguration&, FormManager::ResultCompletion done) override {
        done(true);
    }
    void syncOfflineData(const FormRepositoryConfiguration&, FormManager::ResultCompletion done) override {
        done(true);
    }
    void downloadOfflineData(const FormRepositoryConfiguration&, FormManager::DownloadCompletion done) override {
        done(true, 0, std::nullopt);
    }
    void rootViewController(const FormRepositoryConfiguration&, FormManager::RootCompletion done) override {
        ++rootRequests;
        auto s = screen;
        auto st = status;
        platform::DispatchQueue::main()->async([done, s, st] { done(nullptr, s, st); });
    }

    int rootRequests = 0;
    std::shared_ptr<ui::ViewController> screen;
    std::optional<std::string> status;
};

class CommonFormsTest : public order_cache_test_support::OrderCacheTest {
protected:
    CommonFormsTest() {
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        EXPECT_TRUE(CoreDataHelper::saveThisBaseURLString("https://office.dealer.test:8443/Services/").ok());
        platform::net::Reachability::setSimulatedStatus("office.dealer.test",
                                                        platform::net::NetworkStatus::ReachableViaWiFi);
        auto app = AppDelegate::shared();
        for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
                 {"EmployeeID", "ID-1"}, {"EmployeeNo", "E1"}, {"EmployeeName", "John Doe"}, {"CultureID", "4"},
                 {"TimeZoneOffset", "3600"}, {"EmployeeTimeZone", "Asia/Tokyo"}, {"EmployeeForeman", "F9"}}) {
            app->emp->dict()[key] = Value(value);
        }
        for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
                 {"QuilletTenantCode", "T1"}, {"QuilletClientId", "client"}, {"QuilletClientSecretKey", "secret"},
                 {"QuilletAPIURL", "https://forms.example/"}, {"DateFormat", "dd.MM.yyyy"},
                 {"ImgScalingFactor", "3"}, {"MinResolutionEdge", "800"}}) {
            app->settings->dict()[key] = Value(value);
        }
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        platform::testing::pump();
        FormManager::shared()->setService(forms);
    }

    // Runs the opening call to its end; the completion's answer.
    std::optional<bool> open(const Value& context, bool loadLib, bool isFromPush, const Value& push) {
        std::optional<bool> answer;
        screen->loadFormLibrary(context, loadLib, isFromPush, push, nav, [&](bool ok) { answer = ok; });
        platform::testing::pump();
        return answer;
    }

    std::shared_ptr<ui::AlertController> shownAlert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(window->topPresentedViewController());
    }

    std::shared_ptr<FormRepositoryConfiguration> config() const { return FormRepositoryConfiguration::shared(); }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<Common> screen = std::make_shared<Common>();
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(screen);
    std::shared_ptr<ui::SideMenuContainer> container =
        ui::SideMenuContainer::create(nav, ui::ViewController::create(), nullptr);
    std::shared_ptr<FormsService> forms = std::make_shared<FormsService>();
};

Value::List list(const Value& v) { return v.listPtr() ? *v.listPtr() : Value::List{}; }

Value record(const std::string& so, const std::string& sos, const std::string& unit) {
    Value r = order_cache_test_support::order(so, sos);
    r.set("UnitNo", Value(unit));
    r.set("SegmentType", Value("ST" + sos));
    r.set("ServiceType", Value("SV" + sos));
    return r;
}

TEST(CommonFormsDefaults, EmptyOrAbsentValuesTakeTheDefaultAndCulturesTheirLanguage) {
    struct Case {
        Value value;
        const char* all;
        const char* zero;
        const char* empty;
    };
    const Case cases[] = {
        {Value(), "All", "0", ""}, {Value(""), "All", "0", ""}, {Value("X"), "X", "X", "X"}, {Value(7), "7", "7", "7"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Common::defaultToAllValue(c.value), c.all);
        EXPECT_EQ(Common::defaultToZeroValue(c.value), c.zero);
        EXPECT_EQ(Common::defaultToEmptyValue(c.value), c.empty);
    }
    const std::pair<const char*, const char*> cultures[] = {{"1", "en-US"}, {"2", "fr-CA"}, {"3", "de-DE"},
                                                            {"4", "ja-JP"}, {"5", "es-MX"}, {"6", "en-US"},
                                                            {"", "en-US"}};
    for (auto [culture, code] : cultures) EXPECT_EQ(Common::formsLanguageCode(culture), code) << culture;
}

// An order's forms see every cached segment of that order once, each cached order segment
// once, and the order's own fields; nothing is loaded when the screen asks for none.
TEST_F(CommonFormsTest, AnOrderContextConfiguresTheOrderFormFromTheCache) {
    corvanta::ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity(
        {record("100", "1", "U1"), record("100", "2", "U2"), record("200", "1", "U9")}, "C1", "SC1");
    forms->screen = ui::ViewController::create();
    Value context = record("100", "", "U2");
    context.set("CheckList", Value(""));
    context.set("ServiceCenterName", Value("North"));

    ASSERT_EQ(open(context, true, false, Value()), std::optional<bool>(true));

    const auto details = list(config()->serviceOrderDetailsList());
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0]["serviceOrder"], Value("100"));
    EXPECT_EQ(details[0]["languauge"], Value("ja-JP"));
    EXPECT_EQ(details[0]["serviceType"], Value("ST1")) << "the segment type, not the service type";
    EXPECT_EQ(details[0]["checkListId"], Value("0"));
    EXPECT_EQ(details[0]["tenantCode"], Value("T1"));
    const auto units = list(config()->serviceOrderUnitNumberList());
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]["ListServiceSegment"], Value(Value::List{Value("1"), Value("2")}));
    EXPECT_EQ(units[0]["UnitNo"], Value("U2"));
    EXPECT_EQ(config()->additionalParameters()["serviceOrderSegmentList"],
              Value(Value::List{Value("1"), Value("2")}));
    EXPECT_EQ(config()->additionalParameters()["transactionId"], Value(0));
    EXPECT_EQ(config()->unitDetails()["defaultServiceCenterName"], Value("North"));
    EXPECT_EQ(config()->unitDetails()["serviceType"], Value("SV"));
    EXPECT_EQ(config()->unitDetails()["employeeTimeZoneOffset"], Value("3600"));
    EXPECT_EQ(config()->getChecklistParameters()["serviceOrderNo"], Value("100"));
    EXPECT_EQ(config()->getChecklistParameters()["fileType"], Value("report"));
    EXPECT_EQ(config()->authenticateUserParameters()["ClientSecretKey"], Value("secret"));
    EXPECT_EQ(config()->QuilletModuleCode(), "QLTM");
    EXPECT_EQ(config()->restrictActivity(), "none");
    EXPECT_EQ(config()->employeeForeman(), "F9");
    EXPECT_EQ(config()->soAuthorizationActivityNo(), std::vector<std::int64_t>{1});
    EXPECT_DOUBLE_EQ(config()->apiTimeout(), 500.0);
    EXPECT_DOUBLE_EQ(config()->MinResolutionEdge(), 800.0);
    EXPECT_FALSE(config()->offlineModeEnabled());
    EXPECT_FALSE(config()->isFromPushNotification());
    EXPECT_TRUE(config()->showAllTransaction()) << "no access right recorded";
    EXPECT_FALSE(config()->showEquipmentHistoryDownloadPDF());
    EXPECT_EQ(nav->topViewController(), forms->screen) << "the first forms screen is pushed";
    EXPECT_FALSE(shownAlert());

    // A segment of its own wins over the cache.
    context.set("ServiceOrderSegmentNo", Value("12"));
    ASSERT_TRUE(open(context, true, false, Value()));
    EXPECT_EQ(config()->additionalParameters()["serviceOrderSegmentList"], Value(Value::List{Value("12")}));
}

TEST_F(CommonFormsTest, AFormsPushConfiguresThePushFormWithTheCachedUnit) {
    corvanta::ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({record("300", "4", "U34")}, "C1", "SC1");
    platform::net::Reachability::setSimulatedStatus("office.dealer.test",
                                                    platform::net::NetworkStatus::NotReachable);
    const Value push = Value::dictionary({{"COM", Value("C1")}, {"TID", Value("42")}, {"SO", Value("300")},
                                          {"SN", Value("4")}});

    ASSERT_EQ(open(record("300", "4", "U34"), false, true, push), std::optional<bool>(true));

    EXPECT_TRUE(list(config()->serviceOrderDetailsList()).empty());
    EXPECT_TRUE(list(config()->serviceOrderUnitNumberList()).empty());
    EXPECT_TRUE(config()->getChecklistParameters().isDictionary());
    EXPECT_TRUE(config()->getChecklistParameters().empty());
    EXPECT_EQ(config()->additionalParameters()["transactionId"], Value(42));
    const Value& unit = config()->unitDetails();
    EXPECT_EQ(unit["serviceOrder"], Value("300"));
    EXPECT_EQ(unit["defaultCompany"], Value("C1"));
    EXPECT_EQ(unit["unitNo"], Value("U34"));
    EXPECT_EQ(unit["defaultServiceCenterName"], Value(""));
    EXPECT_TRUE(config()->isFromPushNotification());
    EXPECT_TRUE(config()->offlineModeEnabled()) << "no network";

    // A push with nothing cached for it still carries every defaulted field.
    ASSERT_TRUE(open(Value(), false, true, push));
    for (const char* key : {"jobCode", "segmentType", "serviceType", "manufacturer", "businessPartnerId", "modelCode"}) {
        EXPECT_EQ(config()->unitDetails()[key], Value("All")) << key;
    }
    EXPECT_EQ(config()->unitDetails()["checkListId"], Value("0"));
}

TEST_F(CommonFormsTest, ConfiguringOnlyAsksForNoScreenYetBecomesTheDelegate) {
    FormManager::shared()->setQuilletDelegateForZembla(nullptr);
    ASSERT_EQ(open(record("100", "1", "U1"), false, false, Value()), std::optional<bool>(true));
    EXPECT_EQ(forms->rootRequests, 0);
    EXPECT_FALSE(Common::isLoaderShown());
    EXPECT_FALSE(shownAlert());
    EXPECT_TRUE(list(config()->serviceOrderDetailsList()).empty()) << "the cache is read only to load a screen";

    auto delegate = FormManager::shared()->quilletDelegateForZembla();
    ASSERT_TRUE(delegate);
    // The framework's menu button toggles the menu whatever it passes.
    for (bool show : {false, true}) {
        const auto before = container->menuState();
        delegate->showHideSideMenuWithShow(show);
        platform::testing::pump();
        EXPECT_NE(container->menuState(), before) << show;
    }
    delegate->enableOrDisableMenuGestureWithEnable(false);
    EXPECT_EQ(container->panMode(), ui::SideMenuPanMode::None);
    delegate->enableOrDisableMenuGestureWithEnable(true);
    EXPECT_EQ(container->panMode(), ui::SideMenuPanMode::Default);
}

// Without a screen the technician is told the forms service is down, except after an
// authentication-only call that succeeded.
TEST_F(CommonFormsTest, NoScreenShowsTheServiceDownAlertUnlessAuthenticationSucceeded) {
    struct Case {
        const char* name;
        bool authenticateOnly;
        std::optional<std::string> status;
        bool alert;
    };
    const Case cases[] = {
        {"auth only, Success", true, "Success", false}, {"auth only, success", true, "success", false},
        {"auth only, failed", true, "Failed", true},    {"full, Success", false, "Success", true},
        {"full, no status", false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms->status = c.status;
        config()->setAuthenticateUserOnly(c.authenticateOnly);
        screen->loadQuilletFrameworkRootViewControllerWithNavigation(nav, config());
        platform::testing::pump();
        EXPECT_FALSE(Common::isLoaderShown());
        auto alert = shownAlert();
        ASSERT_EQ(alert != nullptr, c.alert);
        if (alert) {
            EXPECT_EQ(alert->title(), L("ATError"));
            EXPECT_EQ(alert->message(), L("QuilletServiceDown"));
            alert->dismiss(false);
            platform::testing::pump();
        }
    }

    // The framework as it stands answers with the service-down status.
    FormManager::shared()->setService(nullptr);
    ASSERT_TRUE(open(record("100", "1", "U1"), true, false, Value()));
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->message(), L("QuilletServiceDown"));
}

}  // namespace common_forms_test
