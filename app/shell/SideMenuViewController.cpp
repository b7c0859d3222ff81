#include "app/shell/SideMenuViewController.h"

#include <any>

#include "app/core/base/Common.h"
#include "app/core/session/DataEncoding.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/AnalyticsHandler.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LoginSettingsRequests.h"
#include "app/shell/SettingsController.h"
#include "app/shell/ShiftFlows.h"
#include "app/orders/FilterviewBO.h"
#include "app/shell/SideMenuViewControllerDetail.h"
#include "platform/Bundle.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Shared.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;
using side_menu_detail::L;

namespace {

const ui::Color kGrey90 = ui::Color::rgb255(90, 90, 90);
const ui::Color kGrey56 = ui::Color::rgb255(56, 56, 56);
const ui::Color kVersionGreen = ui::Color::rgb255(109, 147, 70);

double s(double x) { return Common::scaledSize(x); }

void styleHeaderLabel(const std::shared_ptr<ui::Label>& label, double size) {
    if (!label) return;
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(kGrey56);
    label->setFont(ui::Font::named("HelveticaNeueLTStd-Md", s(size)));
    label->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
    label->setNumberOfLines(0);
}

}  // namespace

std::shared_ptr<SideMenuViewController> SideMenuViewController::create() {
    return std::make_shared<SideMenuViewController>();
}

void SideMenuViewController::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

void SideMenuViewController::loadView() {
    ViewController::loadView();
    auto root = viewIfLoaded();
    const double width = 345;
    navbartitle = ui::Label::create({0, 20, width, 30});
    profilepic = ui::ImageView::create();
    profilepic->setFrame({(width - 80) / 2, 55, 80, 80});
    lblEmployeeNoWithName = ui::Label::create({0, 140, width, 20});
    lblServiceOrderNumber = ui::Label::create({0, 162, width, 20});
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>{navbartitle, profilepic, lblEmployeeNoWithName,
                                                                 lblServiceOrderNumber}) {
        root->addSubview(v);
    }

    const auto button = [](const char* id) {
        auto b = ui::Button::create(ui::Button::Type::Custom, {0, 0, 44, 44});
        b->setAccessibilityIdentifier(id);
        return b;
    };
    btnSettings = button("settings");
    btnbell = button("bell");
    btnbell->setTag(kBellTag);
    auto badge = Common::badgeView(0, true);
    badge->setTag(kBellBadgeTag);
    btnbell->addSubview(badge);
    btnDiagnostics = button("diagnostics");
    btnLogout = button("logout");
    leftStackView = ui::StackView::create({btnSettings, btnbell, btnDiagnostics, btnLogout});
    leftStackView->setFrame({0, 190, width, 44});
    root->addSubview(leftStackView);

    tblSideMenu = ui::TableView::create({0, 240, width, 330});
    tblSideMenu->registerClass<ui::TableViewCell>(kCellIdentifier);
    root->addSubview(tblSideMenu);

    lblCopyright = ui::Label::create({0, 580, width, 20});
    lblVersion = ui::Label::create({0, 605, width, 20});
    root->addSubview(lblCopyright);
    root->addSubview(lblVersion);
}

void SideMenuViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    accessToken.clear();
    auto self = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    if (tblSideMenu) {
        tblSideMenu->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        tblSideMenu->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
        tblSideMenu->setSeparatorColor(ui::Color::clear());
    }
    const auto tap = [&self](const std::shared_ptr<ui::Button>& b, void (SideMenuViewController::*method)()) {
        if (b) b->addTarget(self, method, ui::ControlEvent::TouchUpInside);
    };
    tap(btnSettings, &SideMenuViewController::btnSettingsClicked);
    tap(btnbell, &SideMenuViewController::btnBellClicked);
    tap(btnDiagnostics, &SideMenuViewController::btnDiagnosticsClicked);
    tap(btnLogout, &SideMenuViewController::btnLogoutClicked);

    // The bell observation lasts as long as the screen.
    std::weak_ptr<SideMenuViewController> weak = self;
    platform::NotificationCenter::defaultCenter().addObserver(weak, "UpdateBellCount", [weak](const platform::Notification&) {
        if (auto me = weak.lock()) me->updateBellCount();
    });
    updateBellCount();
    menuList();
    if (tblSideMenu) tblSideMenu->reloadData();
    loadBasicDetails();
}

void SideMenuViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    clockObserverOwner_ = std::make_shared<int>(0);
    std::weak_ptr<SideMenuViewController> weak =
        std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    platform::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<void>(clockObserverOwner_), "UpdateClockInMenu", [weak](const platform::Notification&) {
            if (auto me = weak.lock()) me->updateClockInMenu();
        });
    updateBellCount();
    menuList();
    if (tblSideMenu) tblSideMenu->reloadData();
    loadBasicDetails();
}

void SideMenuViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (clockObserverOwner_) platform::NotificationCenter::defaultCenter().removeObservers(clockObserverOwner_.get());
    clockObserverOwner_.reset();
}

void SideMenuViewController::loadBasicDetails() {
    auto app = AppDelegate::shared();
    if (navbartitle) {
        navbartitle->setText(L("Menubartitle"));
        navbartitle->setFont(ui::Font::named("Helvetica-CondensedBold", s(18)));
        navbartitle->setTextColor(kGrey90);
        navbartitle->setTextAlignment(ui::TextAlignment::Center);
    }

    // The photo: the record's own, else the last one received; bytes that are no picture
    // show the placeholder and leave the stored photo alone.
    const auto& emp = app->emp->dict();
    auto imageIt = emp.find("EmployeeImage");
    const bool hasImageValue = imageIt != emp.end() && imageIt->second.isString();
    std::optional<ui::Image> photo;
    const auto picture = [](const Value::Bytes& bytes) -> std::optional<ui::Image> {
        auto image = ui::Image::withData(bytes);
        if (!image || !image->decoded()) return std::nullopt;
        return image;
    };
    if (hasImageValue && imageIt->second.stringValue().empty()) {
        auto stored = platform::UserDefaults::standard()->data("employeeimagedata");
        app->profileimageData = stored.value_or(Value::Bytes{});
        if (stored && !stored->empty()) photo = picture(*stored);
    } else {
        const Value::Bytes bytes =
            hasImageValue ? Data::base64DataFromString(imageIt->second.stringValue()) : Value::Bytes{};
        if (!bytes.empty()) photo = picture(bytes);
        if (photo) {
            app->profileimageData = bytes;
            auto defaults = platform::UserDefaults::standard();
            defaults->set("employeeimagedata", Value(bytes));
            defaults->synchronize();
        }
    }
    if (profilepic) profilepic->setImage(photo ? *photo : ui::Image::named("photo_placeholder"));

    if (lblEmployeeNoWithName) {
        auto it = emp.find("EmployeeNameWithNo");
        lblEmployeeNoWithName->setText(it != emp.end() ? Common::defaultToEmptyValue(it->second) : std::string());
        styleHeaderLabel(lblEmployeeNoWithName, 14);
        lblEmployeeNoWithName->sizeToFit();
    }
    if (lblServiceOrderNumber) {
        lblServiceOrderNumber->setText(CoreDataHelper::getCredentials("serviceCenterValue").stringValue());
        styleHeaderLabel(lblServiceOrderNumber, 14);
        lblServiceOrderNumber->sizeToFit();
    }
    if (lblCopyright) {
        auto formatter = DateFormatter::initWithLocale();
        formatter.setDateFormat("yyyy");
        lblCopyright->setText(side_menu_detail::format(L("Copyrights"), std::vector<std::string>{formatter.string(Common::getCurrentDateTime())}));
        styleHeaderLabel(lblCopyright, 13);
        lblCopyright->setBackgroundColor(ui::Color::clear());
        lblCopyright->sizeToFit();
        lblCopyright->setUserInteractionEnabled(false);
    }
    if (lblVersion) {
        const std::string version =
            platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
        const ui::Font font = ui::Font::named("Helvetica-CondensedBold", s(12));
        lblVersion->setAttributedText(Common::labelAndValueAttributedText(
            side_menu_detail::format("%@ : %@", {L("Version"), version}), app->appEnvironment, font, font, kGrey56,
            kVersionGreen, " "));
        lblVersion->setTextAlignment(ui::TextAlignment::Center);
        lblVersion->setNumberOfLines(0);
    }
}

void SideMenuViewController::btnSettingsClicked() {
    logEvent("SettingsClick");
    auto container = menuContainerViewController();
    if (!container) return;
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(container->centerViewController())) {
        nav->pushViewController(SettingsController::create(), true);
    }
    container->setMenuState(ui::SideMenuState::Closed);
}

void SideMenuViewController::btnLogoutClicked() {
    trace("btnLogoutClicked:", __LINE__, "Menubar LOGOUT Button Pressed");
    runEntryAction("logout");
}

void SideMenuViewController::btnDiagnosticsClicked() {
    trace("btnDiagnosticsClicked:", __LINE__, "Menubar COLLECT Diagnostics Button Pressed");
    logEvent("CollectDignosisClick");
    runEntryAction("showCollectDaignosis");
}

void SideMenuViewController::btnBellClicked() {
    logEvent("BellNotificationClick");
    auto app = AppDelegate::shared();
    if (!side_menu_detail::field(app->settings->dict(), "IsStagingUpload").boolValue()) {
        openBellOrders();
        return;
    }
    auto sheet = ui::AlertController::create(L("ChooseOption"), std::string(), ui::AlertController::Style::ActionSheet);
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    sheet->addAction(ui::AlertAction::create(L("Cancel"), ui::AlertAction::Style::Cancel));
    sheet->addAction(ui::AlertAction::create(
        side_menu_detail::format("%@ : ( %ld )",
                               {L("assignedorderscounts"), std::to_string(app->UnactionedAssignedOrderCount)}),
        ui::AlertAction::Style::Default, [weak](ui::AlertAction&) {
            auto me = weak.lock();
            if (!me) return;
            me->logEvent("BellNotificationAssignedOrderClick");
            me->openBellOrders();
        }));
    sheet->addAction(ui::AlertAction::create(
        side_menu_detail::format("%@ : ( %ld )", {L("documentscounts"), std::to_string(app->documentNotificationCount)}),
        ui::AlertAction::Style::Default, [weak](ui::AlertAction&) {
            auto me = weak.lock();
            if (!me) return;
            me->logEvent("BellNotificationDocumentsClick");
            if (AppDelegate::shared()->documentNotificationCount <= 0) return;
            me->openDocumentNotifications();
        }));
    if (ui::Screen::isPad() && btnbell) {
        sheet->setPopoverSourceView(leftStackView);
        sheet->setPopoverSourceRect(btnbell->bounds());
    }
    platform::DispatchQueue::main()->async([weak, sheet] {
        if (auto me = weak.lock()) me->present(sheet, true);
    });
}

void SideMenuViewController::openDocumentNotifications() {
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([weak](bool online) {
        auto me = weak.lock();
        if (!me) return;
        if (!online) {
            me->showInformation("nodocumentlistinoffline");
            return;
        }
        me->showAsOnlyScreen(ui::Storyboard::named("Common").instantiate("DocumentNotificationVC"));
    });
}

void SideMenuViewController::openBellOrders() {
    auto app = AppDelegate::shared();
    app->isBellClicked = true;
    auto filter = FilterviewBO::create();
    filter->statuscount = {"10"};
    platform::SharedInstance<FilterviewBO>::set(filter);
    getbellcounter();
}

void SideMenuViewController::updateClockInMenu() {
    // Only the clock entry (the first row when present) changes; a menu without one gets it
    // in the place the entry list would give it.
    const bool hasClockEntry =
        !menuitems.empty() && (titleMatches(menuitems[0], "Menuitem1") || titleMatches(menuitems[0], "Menuitem1a"));
    const bool clockedIn = side_menu_detail::field(AppDelegate::shared()->emp->dict(), "IsClockedIn").boolValue();
    if (clockedIn || Common::showStopButton()) {
        const std::string key = clockedIn ? "Menuitem1a" : "Menuitem1";
        const std::string image = clockedIn ? "icon_stop" : "icon_start";
        if (hasClockEntry) {
            relabelMenuItem(0, L(key), image);
        } else {
            insertMenuItem(0, L(key), image);
        }
    } else if (hasClockEntry) {
        removeMenuItem(0);
    }
    reloadMenu();
}

void SideMenuViewController::updateBellUIView() { updateBellCount(); }

void SideMenuViewController::updateBellCount() {
    auto root = viewIfLoaded();
    if (!root) return;
    if (auto bell = root->viewWithTag(kBellTag)) {
        if (auto badge = std::dynamic_pointer_cast<ui::BadgeView>(bell->viewWithTag(kBellBadgeTag))) {
            const std::string& counter = AppDelegate::shared()->bellcounter;
            platform::debugLog("UpdateBellCountValue: " + counter);
            Common::updateBellCountForView(badge, Value(counter).intValue());
        }
    }
}

void SideMenuViewController::beginTravelSuccess(bool started) {
    if (!started) return;
    platform::NotificationCenter::defaultCenter().post(
        "reloadDataForDate", std::make_shared<Value>(Value::dictionary({{"date", Value(Common::getCurrentDateTime())}})));
    updateTravelMenu();
}

void SideMenuViewController::getSettings() {
    company = CoreDataHelper::getCredentials("loggedInCompany").stringValue();
    serviceCenterKey = CoreDataHelper::getCredentials("loggedInServiceCenterKey").stringValue();
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([weak](bool online) {
        auto me = weak.lock();
        if (!me || !online) return;
        auto common = Common::create();
        common->addLoader(true, true, {});
        auto request = GetSettings::create();
        request->companyName = me->company;
        request->serviceCenter = me->serviceCenterKey;
        request->computerName = "ios";
        TracerManager::TraceInfo("API", kClassName, "getSettings", "LOW", __LINE__, std::any(),
                                 "Company : " + request->companyName + " | Service Center : " + request->serviceCenter,
                                 "EX", "INFO", "BEGIN : GetSettings API", Value(""));
        request->queryTheServer([common](const std::shared_ptr<GetSettings>& answered) {
            common->removeLoader();
            if (const auto& error = answered->errorText()) {
                TracerManager::TraceInfo("API", kClassName, "getSettings", "HIGH", __LINE__, *error, std::string(),
                                         "EX", "ERROR", "END : GetSettings API", Value(""));
                Common::showAlert(L("ATError"), *error, L("AlertButtonTitle1"), "", 1001);
                return;
            }
            TracerManager::TraceInfo("API", kClassName, "getSettings", "LOW", __LINE__, std::any(), std::string(), "EX",
                                     "INFO", "SUCCESS : GetSettings API", Value(""));
            auto app = AppDelegate::shared();
            app->isADUser = side_menu_detail::lower(answered->isADUser);
            CoreDataHelper::savesettingforIsADUser(app->isADUser);
        });
    });
}

void SideMenuViewController::signOut() {
    // Without an account supplied by the sign-in screen the provider is never reached.
    if (!identitySignOut) return;
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    identitySignOut([weak](std::optional<std::string> error) {
        auto me = weak.lock();
        if (!me || error) return;
        me->accessToken.clear();
        AppDelegate::shared()->AzureToken = me->accessToken;
    });
}

void SideMenuViewController::showInformation(const std::string& messageKey) {
    Common::showAlert(L("Information"), L(messageKey),
                      std::weak_ptr<AlertDelegate>(std::static_pointer_cast<SideMenuViewController>(shared_from_this())),
                      L("AlertButtonTitle1"), "", 1001);
}

void SideMenuViewController::trace(const std::string& method, int line, const std::string& message) const {
    TracerManager::TraceInfo("UI", kClassName, method, "LOW", line, std::any(), std::string(), "EX", "INFO", message,
                             Value(""));
}

void SideMenuViewController::logEvent(const std::string& event) const {
    AnalyticsHandler::logCustomEvent(event, kScreenName, kClassName);
}

std::shared_ptr<ShiftFlows> SideMenuViewController::shiftFlows() {
    if (!shiftFlows_) {
        shiftFlows_ = ShiftFlows::create(
            std::weak_ptr<MenuForm>(std::static_pointer_cast<SideMenuViewController>(shared_from_this())));
    }
    return shiftFlows_;
}

std::shared_ptr<SideMenuViewController> SideMenuViewController::installedMenu() {
    auto window = ui::Application::shared()->keyWindow();
    auto container = window ? std::dynamic_pointer_cast<ui::SideMenuContainer>(window->rootViewController()) : nullptr;
    return container ? std::dynamic_pointer_cast<SideMenuViewController>(container->leftMenuViewController())
                     : nullptr;
}

void SideMenuViewController::runEntryAction(const std::string& action) {
    if (entryActionHandler) {
        entryActionHandler(*this, action);
        return;
    }
    // Clock, meal and travel actions run the shift flows.
    if (shiftFlows()->runMenuAction(action)) return;
    if (action == "logout") {
        logout();
    } else if (action == "addNewOrder") {
        addNewOrder();
    } else if (action == "addNewEquipment") {
        addNewEquipment();
    } else {
        platform::debugLog("Side menu: " + action + " is not available yet");
    }
}

}  // namespace corvanta
