#include <algorithm>
#include <cctype>
#include <set>
#include <utility>
#include <vector>

#include "QuilletFramework/FormManager.h"
#include "QuilletFramework/FormRepositoryConfiguration.h"
#include "QuilletFramework/QuilletDelegateForZembla.h"
#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SettingsBO.h"
#include "app/core/store/Entities.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"

namespace corvanta {

using platform::Value;
using quillet::FormManager;
using quillet::FormRepositoryConfiguration;

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

// The framework keeps its delegate; a screen that has gone away is simply not told.
class FormsDelegate final : public quillet::QuilletDelegateForZembla {
public:
    explicit FormsDelegate(std::weak_ptr<Common> screen) : screen_(std::move(screen)) {}
    void showHideSideMenuWithShow(bool show) override {
        if (auto s = screen_.lock()) s->showHideSideMenuWithShow(show);
    }
    void enableOrDisableMenuGestureWithEnable(bool enable) override {
        if (auto s = screen_.lock()) s->enableOrDisableMenuGestureWithEnable(enable);
    }
    void logCustomEventWithEventName(const std::string& eventName, const std::string& screenName,
                                     const std::string& screenClass) override {
        if (auto s = screen_.lock()) s->logCustomEventWithEventName(eventName, screenName, screenClass);
    }
    void setFirebaseScreenNameWithScreenName(const std::string& screenName, const std::string& screenClass) override {
        if (auto s = screen_.lock()) s->setFirebaseScreenNameWithScreenName(screenName, screenClass);
    }

private:
    std::weak_ptr<Common> screen_;
};

bool authorised(std::string_view menuCode) { return Common::getaccessrightsformenu(menuCode)["Authorize"].boolValue(); }

bool hasEntries(const Value& dict) { return dict.isDictionary() && !dict.empty(); }

std::string text(const Value& record, const char* key) { return Common::defaultToEmptyValue(record[key]); }

// Keeps the first of each text.
Value::List withoutRepeats(const std::vector<std::string>& texts) {
    Value::List out;
    std::set<std::string> seen;
    for (const auto& t : texts) {
        if (seen.insert(t).second) out.push_back(Value(t));
    }
    return out;
}

Value orderDetailsEntry(const Value& record, const std::string& language, const std::string& tenantCode) {
    return Value::dictionary({
        {"activityId", Value("")},
        {"checkListId", Value(Common::defaultToZeroValue(record["CheckList"]))},
        {"jobCode", Value(Common::defaultToAllValue(record["JobCode"]))},
        {"company", Value(text(record, "Company"))},
        // The forms service's own spelling of the key.
        {"languauge", Value(language)},
        {"manufacturer", Value(Common::defaultToAllValue(record["ManufacturerCode"]))},
        {"moduleId", Value("1")},
        {"productCategory", Value("All")},
        {"segmentType", Value(Common::defaultToAllValue(record["SegmentType"]))},
        {"serviceCenter", Value(text(record, "ServiceCenter"))},
        // The forms service files it under the segment type.
        {"serviceType", Value(Common::defaultToAllValue(record["SegmentType"]))},
        {"tenantCode", Value(tenantCode)},
        {"businessPartnerId", Value(Common::defaultToAllValue(record["CustomerCode"]))},
        {"modelCode", Value(Common::defaultToAllValue(record["ModelNo"]))},
        {"serviceOrder", Value(text(record, "ServiceOrderNo"))},
        {"serviceSegment", Value(text(record, "ServiceOrderSegmentNo"))},
        {"unitNo", Value(text(record, "UnitNo"))},
    });
}

struct Push {
    std::string company, orderNo, segmentNo;
    std::int64_t transactionId = 0;
};

// The unit of the pushed segment: the assigned-order cache first, then the all-orders cache.
std::string unitOfPushedSegment(const Push& push, const std::string& serviceCenter) {
    for (const auto& row : ServiceOrderCoreDataHelper::retrieveBindedServiceOrderSegmentsForSO(push.orderNo)) {
        if (row->get(BindedServiceOrders::serviceOrderNo) == push.orderNo &&
            row->get(BindedServiceOrders::segmentno) == push.segmentNo) {
            const std::string unit = row->get(BindedServiceOrders::unitNo).value_or("");
            if (!unit.empty()) return unit;
            break;
        }
    }
    const auto rows = AllServiceOrderCoreDataHelper::retrieve_AllServiceOrderswithSO(push.orderNo, push.segmentNo,
                                                                                     push.company, serviceCenter);
    return rows.empty() ? "" : rows.front()->get(AllServiceOrders::unitNo).value_or("");
}

}  // namespace

std::string Common::defaultToAllValue(const Value& value) {
    std::string t = value.stringValue();
    return t.empty() ? "All" : t;
}

std::string Common::defaultToZeroValue(const Value& value) {
    std::string t = value.stringValue();
    return t.empty() ? "0" : t;
}

std::string Common::defaultToEmptyValue(const Value& value) { return value.stringValue(); }

std::string Common::formsLanguageCode(const std::string& cultureId) {
    if (cultureId == "2") return "fr-CA";
    if (cultureId == "3") return "de-DE";
    if (cultureId == "4") return "ja-JP";
    if (cultureId == "5") return "es-MX";
    return "en-US";
}

Value Common::formsAuthenticationParameters() {
    const auto& settings = *AppDelegate::shared()->settings;
    return Value::dictionary({{"ClientId", Value(settings.text("QuilletClientId"))},
                              {"ClientSecretKey", Value(settings.text("QuilletClientSecretKey"))},
                              {"TenantCode", Value(settings.text("QuilletTenantCode"))}});
}

void Common::becomeFormsDelegate() {
    FormManager::shared()->setQuilletDelegateForZembla(
        std::make_shared<FormsDelegate>(std::static_pointer_cast<Common>(shared_from_this())));
}

void Common::loadFormLibrary(const Value& orderContext, bool loadLib, bool isFromPush, const Value& pushData,
                             const std::shared_ptr<platform::ui::NavigationController>& navigationController,
                             std::function<void(bool)> completion) {
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    isNetworkAvailable([self, context = orderContext, loadLib, isFromPush, pushData, navigationController,
                        completion = std::move(completion)](bool online) {
        const auto app = AppDelegate::shared();
        const Employee& emp = *app->emp;
        const SettingsBO& settings = *app->settings;

        Push push;
        if (isFromPush && hasEntries(pushData)) {
            push = {pushData["COM"].stringValue(), pushData["SO"].stringValue(), pushData["SN"].stringValue(),
                    pushData["TID"].intValue()};
        }
        const std::string tenantCode = settings.text("QuilletTenantCode");
        const std::string company = emp.text("Company"), serviceCenter = emp.text("ServiceCenter");

        Value::List cached;
        if (!isFromPush && hasEntries(context) && loadLib) {
            if (auto rows = ServiceOrderCoreDataHelper::retrieve_BindedServiceOrderswithIndex(0, true, company,
                                                                                              serviceCenter)) {
                for (const auto& row : *rows) cached.push_back(row->get(BindedServiceOrders::otherinfo));
            }
        }
        const std::string language = formsLanguageCode(emp.text("CultureID"));
        const std::string contextOrder = context["ServiceOrderNo"].stringValue();

        std::vector<std::string> segments, orderNumbers;
        Value::List details;
        std::set<std::pair<std::string, std::string>> detailsSeen;
        for (const Value& record : cached) {
            const std::string orderNo = record["ServiceOrderNo"].stringValue();
            if (orderNo == contextOrder) segments.push_back(record["ServiceOrderSegmentNo"].stringValue());
            orderNumbers.push_back(orderNo);
            Value entry = orderDetailsEntry(record, language, tenantCode);
            if (detailsSeen.insert({entry["serviceOrder"].stringValue(), entry["serviceSegment"].stringValue()})
                    .second) {
                details.push_back(std::move(entry));
            }
        }

        Value::List units;
        std::set<std::string> ordersDone;
        for (const std::string& orderNo : orderNumbers) {
            if (!ordersDone.insert(orderNo).second) continue;
            std::vector<std::string> orderSegments;
            std::string unitNo;
            for (const Value& record : cached) {
                if (record["ServiceOrderNo"].stringValue() != orderNo) continue;
                orderSegments.push_back(record["ServiceOrderSegmentNo"].stringValue());
                unitNo = text(record, "UnitNo");
            }
            units.push_back(Value::dictionary({{"ServiceOrder", Value(orderNo)},
                                               {"ListServiceSegment", Value(withoutRepeats(orderSegments))},
                                               {"UnitNo", Value(unitNo)}}));
        }

        const std::string contextSegment = context["ServiceOrderSegmentNo"].stringValue();
        if (!contextSegment.empty()) segments = {contextSegment};
        const Value::List segmentList = withoutRepeats(segments);

        const bool pushForm = isFromPush || !hasEntries(context);
        Value unitDetails = Value::dictionary({
            {"serviceOrder", Value(pushForm ? push.orderNo : text(context, "ServiceOrderNo"))},
            {"serviceSegment", Value(pushForm ? push.segmentNo : text(context, "ServiceOrderSegmentNo"))},
            {"defaultCompany", Value(pushForm ? push.company : text(context, "Company"))},
            {"moduleId", Value("1")},
            {"unitNo", Value(pushForm ? unitOfPushedSegment(push, serviceCenter) : text(context, "UnitNo"))},
            {"defaultServiceCenterName", Value(pushForm ? "" : text(context, "ServiceCenterName"))},
            {"defaultServiceCenterCode", Value(pushForm ? "" : text(context, "ServiceCenter"))},
            {"serialNumber", Value(pushForm ? "" : text(context, "SerialNo"))},
            {"languageCode", Value(language)},
            {"checkListId", Value(defaultToZeroValue(context["CheckList"]))},
            {"jobCode", Value(defaultToAllValue(context["JobCode"]))},
            {"segmentType", Value(defaultToAllValue(context["SegmentType"]))},
            {"serviceType", Value(defaultToAllValue(context["ServiceType"]))},
            {"manufacturer", Value(defaultToAllValue(context["ManufacturerCode"]))},
            {"businessPartnerId", Value(defaultToAllValue(context["CustomerCode"]))},
            {"modelCode", Value(defaultToAllValue(context["ModelNo"]))},
            {"productCategory", Value("All")},
            {"employeeTimeZoneOffset", Value(emp.text("TimeZoneOffset"))},
        });
        Value checklist = pushForm ? Value(Value::Dictionary{})
                                   : Value::dictionary({
                                         {"activityid", Value("1")},
                                         {"fileType", Value("report")},
                                         {"company", Value(text(context, "Company"))},
                                         {"segments", Value(text(context, "ServiceOrderSegmentNo"))},
                                         {"module", Value("1")},
                                         {"serviceOrderNo", Value(text(context, "ServiceOrderNo"))},
                                         {"tenantCode", Value(tenantCode)},
                                     });
        Value additional = Value::dictionary({
            {"pageSize", Value(10)},
            {"unitNumberList", Value(Value::List{})},
            {"serviceOrderSegmentList", Value(segmentList)},
            {"transactionId", Value(pushForm ? push.transactionId : std::int64_t{0})},
        });

        auto config = FormRepositoryConfiguration::shared();
        config->setUserId(emp.text("EmployeeID"));
        config->setEmployeeNo(emp.text("EmployeeNo"));
        config->setUserName(emp.text("EmployeeName"));
        config->setBaseURL(settings.text("QuilletAPIURL"));
        config->setAuthenticateUserParameters(formsAuthenticationParameters());
        config->setUnitDetails(std::move(unitDetails));
        config->setServiceOrderDetailsList(Value(std::move(details)));
        config->setServiceOrderUnitNumberList(Value(std::move(units)));
        config->setGetChecklistParameters(std::move(checklist));
        config->setEmployeeDetails(Value(emp.dict()));
        config->setAdditionalParameters(std::move(additional));
        config->setShowMenuButton(false);
        config->setUseCollapsibleLayout(true);
        config->setScreenName(1);
        config->setIsFromPushNotification(isFromPush);
        config->setQuilletModuleCode("QLTM");
        config->setDateFormat(settings.text("DateFormat"));
        config->setTimeFormat(is12HrsTimeFormat() ? "hh:mm a" : "HH:mm");
        config->setTimeZone(emp.text("EmployeeTimeZone"));
        config->setIsMobileModeEnable(!app->isallbuttonsdisabled);
        config->setIsMobileModeVisible(true);
        config->setEmployeeForeman(emp.text("EmployeeForeman"));
        config->setAuthenticateUserOnly(false);
        config->setSyncLocalization(false);
        config->setEnableSalesFlag(false);
        config->setReplaceMeter(false);
        config->setRestrictActivity("none");
        config->setSoCreationInERP(false);
        config->setSoCreationConfirm(false);
        config->setSoAuthorizationActivityNo({1});
        config->setOfflineModeEnabled(!online);
        config->setApiTimeout(500.0);
        config->setImgScalingFactor(static_cast<double>(Value(settings.text("ImgScalingFactor")).intValue()));
        config->setUnitAvailableOffline(true);
        config->setMinResolutionEdge(static_cast<double>(Value(settings.text("MinResolutionEdge")).intValue()));
        config->setShowEquipmentHistoryDownloadPDF(authorised("quilletallowviewreport"));
        config->setShowAllTransaction(!authorised("quilletviewtranhistbyuser"));
        config->setShowInProgressActivitiesContinue(authorised("quilletcontinueinprogressact"));
        config->setShowInProgressActivitiesSubmit(authorised("quilletsubmitinprogressact"));
        config->setShowInProgressActivitiesDelete(authorised("quilletdeleteinprogressact"));

        FormManager::shared()->setFormConfigWithFormRepositoryConfig(config);
        if (loadLib) self->loadQuilletFrameworkRootViewControllerWithNavigation(navigationController, config);
        self->becomeFormsDelegate();
        if (completion) completion(true);
    });
}

void Common::loadQuilletFrameworkRootViewControllerWithNavigation(
    const std::shared_ptr<platform::ui::NavigationController>& navigationController,
    const std::shared_ptr<FormRepositoryConfiguration>& formRepositoryConfig) {
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    std::weak_ptr<Common> weak = self;
    addLoader(true, true, [weak] {
        if (auto s = weak.lock()) s->removeLoader();
    });
    FormManager::shared()->getRootViewControllerWithCompletion(
        [self, navigationController, formRepositoryConfig](std::shared_ptr<platform::ui::NavigationController>,
                                                           std::shared_ptr<platform::ui::ViewController> screen,
                                                           std::optional<std::string> status) {
            self->removeLoader();
            const auto app = AppDelegate::shared();
            if (app->AllowFormsPush && screen) {
                app->AllowFormsPush = false;
                if (navigationController) navigationController->pushViewController(screen, true);
                logScreenViewEvent("FormsList", self->typeName());
                self->becomeFormsDelegate();
                if (auto container = self->menuContainerViewController()) {
                    container->setMenuState(platform::ui::SideMenuState::Closed);
                }
                return;
            }
            if (navigationController && screen) {
                logScreenViewEvent("FormsList", self->typeName());
                auto own = self->navigationController();
                (own ? own : navigationController)->pushViewController(screen, true);
                self->becomeFormsDelegate();
                return;
            }
            std::string lowered = status.value_or("");
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto config = formRepositoryConfig ? formRepositoryConfig : FormRepositoryConfiguration::shared();
            if (config->authenticateUserOnly() && lowered == "success") return;
            TracerManager::TraceInfo("API", "Common", "loadQuilletFrameworkRootViewControllerWithNavigation", "LOW",
                                     __LINE__, std::any{}, "Quillet services are not available, please try again later.",
                                     "EX", "INFO", "", Value(""));
            platform::DispatchQueue::main()->async([self] {
                self->showAlert(L("ATError"), L("QuilletServiceDown"), self, L("AlertButtonTitle1"), "", 1001, false);
            });
        });
}

void Common::createInstanceOfTessaly(bool authenticateAndSync,
                                     const std::shared_ptr<platform::ui::NavigationController>&) {
    const auto app = AppDelegate::shared();
    const Employee& emp = *app->emp;
    auto config = FormRepositoryConfiguration::shared();
    config->setBaseURL(app->settings->text("QuilletAPIURL"));
    config->setAuthenticateUserParameters(formsAuthenticationParameters());
    config->setUnitDetails(Value::dictionary({{"languageCode", Value(formsLanguageCode(emp.text("CultureID")))}}));
    config->setAdditionalParameters(Value(Value::Dictionary{}));
    config->setShowMenuButton(true);
    config->setUseCollapsibleLayout(true);
    config->setOfflineModeEnabled(true);
    config->setSyncLocalization(authenticateAndSync);
    config->setAuthenticateUserOnly(authenticateAndSync);
    config->setUserId(emp.text("EmployeeID"));
    config->setUserName(emp.text("EmployeeName"));
    config->setUserEmail(emp.text("email"));
    config->setEmployeeNo(emp.text("EmployeeNo"));
    config->setEmployeeDetails(Value(emp.dict()));
    config->setQuilletModuleCode("QLTM");
    config->setAppName(1);
    config->setScreenName(1);
    config->setApiTimeout(500.0);
    config->setShowAllTransaction(!authorised("quilletviewtranhistbyuser"));

    becomeFormsDelegate();
    FormManager::shared()->setFormConfigWithFormRepositoryConfig(config);
    platform::DispatchQueue::global(platform::DispatchQueue::QoS::Background)->async([] {
        FormManager::shared()->getRootViewControllerWithCompletion(
            [](std::shared_ptr<platform::ui::NavigationController>, std::shared_ptr<platform::ui::ViewController>,
               std::optional<std::string>) {
                FormManager::shared()->deleteAllMediaFilesBeforeNDays(7);
                platform::debugLog("getRootViewControllerWithCompletion");
            });
    });
}

void Common::showHideSideMenuWithShow(bool) {
    auto container = menuContainerViewController();
    if (!container) return;
    std::weak_ptr<Common> weak = std::static_pointer_cast<Common>(shared_from_this());
    container->toggleLeftSideMenu([weak] {
        if (auto s = weak.lock()) s->setupMenuBarButtonItems();
    });
}

void Common::enableOrDisableMenuGestureWithEnable(bool enable) {
    if (auto container = menuContainerViewController()) {
        container->setPanMode(enable ? platform::ui::SideMenuPanMode::Default : platform::ui::SideMenuPanMode::None);
    }
    platform::debugLog(enable ? "Menu pan mode: default" : "Menu pan mode: none");
}

void Common::logCustomEventWithEventName(const std::string& eventName, const std::string& screenName,
                                         const std::string& screenClass) {
    platform::debugLog("Forms event " + eventName + " on " + screenName + " (" + screenClass + ")");
    logCustomEvent(eventName, screenName, screenClass);
}

void Common::setFirebaseScreenNameWithScreenName(const std::string& screenName, const std::string& screenClass) {
    platform::debugLog("Forms screen " + screenName + " (" + screenClass + ")");
    logScreenViewEvent(screenName, screenClass);
}

}  // namespace corvanta
