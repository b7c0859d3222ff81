#include "app/shell/CustomNavbar.h"

#include "app/core/base/Common.h"
#include "app/core/support/AnalyticsHandler.h"
#include "app/core/support/DiagnosisVC.h"
#include "app/core/support/LocalizeManager.h"
#include "app/equipment/AddEquipmentVC.h"
#include "app/equipment/EquipmentLookupVC.h"
#include "app/equipment/EquiptLookupListVC.h"
#include "app/labor/ApproveLaborFilterVC.h"
#include "app/labor/LaborRecordsFilterVc.h"
#include "app/orders/FilterViewController.h"
#include "app/orders/FilterviewBO.h"
#include "app/orders/NewCustomGridVC.h"
#include "app/reports/AddItemVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SettingsController.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;
using ui::BarButtonItem;

namespace {

constexpr const char* kAppliedNotifications[] = {FilterViewController::kAppliedNotification,
                                                 LaborRecordsFilterVc::kAppliedNotification,
                                                 ApproveLaborFilterVC::kAppliedNotification};

// The window's own subview with the filter tag; none when no pop-up is open.
std::shared_ptr<ui::View> openFilterPopup() {
    auto window = AppDelegate::shared()->window;
    if (!window) return nullptr;
    for (const auto& view : window->subviews()) {
        if (view->tag() == CustomNavbar::kFilterPopupTag) return view;
    }
    return nullptr;
}

std::shared_ptr<BarButtonItem> imageItem(const char* name, ui::Image::RenderingMode mode) {
    return BarButtonItem::withImage(ui::Image::named(name).withRenderingMode(mode), BarButtonItem::Style::Plain);
}

std::string L(const char* key) { return LocalizeManager::localizedStringForKey(key); }

}  // namespace

CustomNavbar::~CustomNavbar() {
    for (auto token : filterObservers_) platform::NotificationCenter::defaultCenter().removeObserver(token);
}

std::shared_ptr<CustomNavbar> CustomNavbar::self() {
    return std::static_pointer_cast<CustomNavbar>(shared_from_this());
}

void CustomNavbar::viewDidLoad() {
    ViewController::viewDidLoad();
    ui::NavigationBarAppearance appearance;
    appearance.opaqueBackground = true;
    appearance.backgroundColor = ui::Color::white(231.0 / 255.0);
    appearance.titleTextAttributes = {titleColor(), titleFont()};
    ui::NavigationController::setStandardAppearance(appearance);
    ui::NavigationController::setScrollEdgeAppearance(appearance);
}

ui::Color CustomNavbar::titleColor() { return ui::Color::rgb255(90, 90, 90); }

ui::Font CustomNavbar::titleFont() {
    const double width = ui::Screen::bounds().width();
    const double size = ui::Screen::isPad() ? 18 + 2 * width / 375 : 18 * width / 375;
    return ui::Font::named("Helvetica-CondensedBold", size);
}

void CustomNavbar::addNavwithBack(bool back, bool menu, bool showGrid) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false);
    isBackbuttonshown = back;
    isMenuShown = menu;
    isShowGrid = showGrid;
    setupMenuBarButtonItems();
}

void CustomNavbar::addNavwithHamburger() {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false);
}

void CustomNavbar::setupMenuBarButtonItems() {
    auto& item = navigationItem();
    item.setLeftBarButtonItems({});
    const auto app = AppDelegate::shared();
    const auto top = topViewController();
    if (isBackbuttonshown) {
        if (!app->isloggedin) {
            item.setLeftBarButtonItems({backBarButtonItem()});
            if (dynamic_cast<SettingsController*>(this)) item.setRightBarButtonItems({diagnosticButtonItem()});
        } else {
            auto menuButton = backBarButtonItem1();
            menuButton->setImageInsets({0, -15, 0, 10});
            const bool withoutMenu = std::dynamic_pointer_cast<EquipmentLookupVC>(top) ||
                                     std::dynamic_pointer_cast<EquiptLookupListVC>(top) ||
                                     std::dynamic_pointer_cast<AddEquipmentVC>(top) ||
                                     std::dynamic_pointer_cast<AddItemVC>(top) || app->IsEditlabor;
            if (withoutMenu) {
                item.setLeftBarButtonItems({backBarButtonItem()});
            } else {
                item.setLeftBarButtonItems({backBarButtonItem(), menuButton});
                if (auto container = menuContainerViewController()) container->setPanMode(ui::SideMenuPanMode::Default);
            }
        }
    } else if (!std::dynamic_pointer_cast<AddItemVC>(top)) {
        item.setLeftBarButtonItems({backBarButtonItem1()});
    }
    if (isMenuShown && isShowGrid) {
        if (app->isStartedTaskClicked) {
            item.setRightBarButtonItems({CustomGridBarButtonItem()});
        } else {
            item.setRightBarButtonItems({rightMenuBarButtonItem(), CustomGridBarButtonItem()});
        }
    } else if (isMenuShown) {
        item.setRightBarButtonItems({rightMenuBarButtonItem()});
    }
    if (auto nav = navigationController()) nav->setTitleTextAttributes({titleColor(), titleFont()});
}

bool CustomNavbar::isFilterApplied() {
    const auto filter = AppDelegate::shared()->fbo();
    if (!filter) return false;
    return !filter->fromdatestr.empty() || !filter->todatestr.empty() || !filter->searchkey.empty() ||
           !filter->statuscount.empty() || filter->isfilterapplied;
}

void CustomNavbar::updateRightMenuBarButtonItem() { navigationItem().setRightBarButtonItem(rightMenuBarButtonItem()); }

// --- Builders ---

std::shared_ptr<BarButtonItem> CustomNavbar::backBarButtonItem() {
    auto item = imageItem("backbutton", ui::Image::RenderingMode::AlwaysOriginal);
    std::weak_ptr<CustomNavbar> weak = self();
    item->setAction(weak, [weak](BarButtonItem& sender) {
        if (auto me = weak.lock()) me->backButtonPressed(&sender);
    });
    return item;
}

std::shared_ptr<BarButtonItem> CustomNavbar::backBarButtonItem1() {
    auto item = imageItem("MenuButton", ui::Image::RenderingMode::AlwaysOriginal);
    std::weak_ptr<CustomNavbar> weak = self();
    item->setAction(weak, [weak](BarButtonItem& sender) {
        if (auto me = weak.lock()) me->menuButtonPressed(&sender);
    });
    return item;
}

std::shared_ptr<BarButtonItem> CustomNavbar::rightMenuBarButtonItem() {
    auto item = imageItem(isFilterApplied() ? "filter_applied" : "filter", ui::Image::RenderingMode::AlwaysOriginal);
    std::weak_ptr<CustomNavbar> weak = self();
    item->setAction(weak, [weak](BarButtonItem&) {
        if (auto me = weak.lock()) me->rightSideMenuButtonPressed();
    });
    return item;
}

std::shared_ptr<BarButtonItem> CustomNavbar::CustomGridBarButtonItem() {
    auto item = imageItem("customGrid", ui::Image::RenderingMode::AlwaysOriginal);
    std::weak_ptr<CustomNavbar> weak = self();
    item->setAction(weak, [weak](BarButtonItem&) {
        if (auto me = weak.lock()) me->CustomGridButtonPressed();
    });
    return item;
}

std::shared_ptr<BarButtonItem> CustomNavbar::diagnosticButtonItem() {
    auto item = imageItem("new_diagnosis", ui::Image::RenderingMode::AlwaysOriginal);
    std::weak_ptr<CustomNavbar> weak = self();
    item->setAction(weak, [weak](BarButtonItem&) {
        if (auto me = weak.lock()) me->diagnosticButtonPressed();
    });
    return item;
}

std::shared_ptr<BarButtonItem> CustomNavbar::leftMenuBarButtonItem() {
    auto item = imageItem("backbutton", ui::Image::RenderingMode::AlwaysTemplate);
    std::weak_ptr<CustomNavbar> weak = self();
    item->setAction(weak, [weak](BarButtonItem& sender) {
        if (auto me = weak.lock()) me->leftSideMenuButtonPressed(&sender);
    });
    return item;
}

// --- Filter pop-up ---

void CustomNavbar::observeAppliedFilters() {
    stopObservingAppliedFilters();
    std::weak_ptr<CustomNavbar> weak = self();
    for (const char* name : kAppliedNotifications) {
        filterObservers_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            weak, name, [weak](const platform::Notification&) {
                if (auto me = weak.lock()) me->applyselected();
            }));
    }
}

void CustomNavbar::stopObservingAppliedFilters() {
    for (auto token : filterObservers_) platform::NotificationCenter::defaultCenter().removeObserver(token);
    filterObservers_.clear();
}

void CustomNavbar::rightSideMenuButtonPressed() {
    auto container = menuContainerViewController();
    if (container && container->menuState() == ui::SideMenuState::RightMenuOpen) {
        container->setMenuState(ui::SideMenuState::Closed);
    }
    view()->setUserInteractionEnabled(false);
    // The screen is kept to the end of the hop, as the phone's block keeps it.
    platform::DispatchQueue::main()->async([me = self()] {
        const auto app = AppDelegate::shared();
        auto container = me->menuContainerViewController();
        if (auto popup = openFilterPopup()) {
            if (container) container->setPanMode(ui::SideMenuPanMode::CenterViewController);
            popup->removeFromSuperview();
            me->stopObservingAppliedFilters();
        } else {
            me->observeAppliedFilters();
            if (container) container->setPanMode(ui::SideMenuPanMode::None);
            const auto navbarHeight = static_cast<float>(ui::Screen::kNavigationBarHeight);
            std::weak_ptr<CustomNavbar> weak = me;
            auto close = [weak] {
                if (auto screen = weak.lock()) screen->removefilterview();
            };
            const std::string className = me->typeName();
            if (app->isApproveLaborViewClicked) {
                me->f3 = ApproveLaborFilterVC::create();
                me->f3->setNavbarHeight(navbarHeight);
                me->f3->addfilterview(true, close);
            } else if (app->isViewLaborDetailsclicked) {
                AnalyticsHandler::logCustomEvent("ViewLaborDetailsFilterClick", "RetryFailedOrders", className);
                me->f2 = LaborRecordsFilterVc::create();
                me->f2->setNavbar(navbarHeight);
                me->f2->addfilterview(true, close);
            } else {
                if (app->isAssignedorderclicked) {
                    AnalyticsHandler::logCustomEvent("AssignedOrdersFilterClick", "AssignedOrders", className);
                } else if (app->isAllordersclicked) {
                    AnalyticsHandler::logCustomEvent("AllOrdersFilterClick", "AllOrders", className);
                }
                me->f1 = FilterViewController::create();
                me->f1->setNavbar(navbarHeight);
                me->f1->addfilterview(true, close);
            }
        }
        me->view()->setUserInteractionEnabled(true);
    });
}

void CustomNavbar::applyselected() {
    const auto app = AppDelegate::shared();
    const std::string className = typeName();
    if (app->isAssignedorderclicked) {
        AnalyticsHandler::logCustomEvent("AssignedOrdersFilterApplyClick", "AssignedOrdersFilterView", className);
    } else if (app->isAllordersclicked) {
        AnalyticsHandler::logCustomEvent("AllOrdersFilterApplyClick", "AllOrdersFilterView", className);
    } else if (app->isViewLaborDetailsclicked) {
        AnalyticsHandler::logCustomEvent("ViewLaborDetailsFilterApplyClick", "ViewLaborDetailsFilter", className);
    }
    removefilterview();
    updateRightMenuBarButtonItem();
    platform::NotificationCenter::defaultCenter().post("reloadview");
}

void CustomNavbar::removefilterview() {
    view()->setUserInteractionEnabled(false);
    platform::DispatchQueue::main()->async([me = self()] {
        if (auto popup = openFilterPopup()) popup->removeFromSuperview();
        me->view()->setUserInteractionEnabled(true);
        me->stopObservingAppliedFilters();
        if (auto container = me->menuContainerViewController()) {
            container->setPanMode(ui::SideMenuPanMode::CenterViewController);
        }
    });
}

// --- Buttons ---

void CustomNavbar::backButtonPressed(BarButtonItem* sender) {
    (void)sender;
    const auto app = AppDelegate::shared();
    if (app->isSavetext) {
        // The segment debrief screen saves its texts and leaves by itself.
        app->showalert = true;
        app->shouldgoBack = true;
        platform::NotificationCenter::defaultCenter().post("Savetext");
        return;
    }
    removefilterview();
    AnalyticsHandler::logCustomEvent("BackClick", "", "");
    app->IsEditlabor = false;
    back();
}

void CustomNavbar::back() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

void CustomNavbar::menuButtonPressed(BarButtonItem* sender) {
    (void)sender;
    auto container = menuContainerViewController();
    if (!container) return;
    container->toggleLeftSideMenu([me = self()] {
        me->setupMenuBarButtonItems();
        me->removefilterview();
        platform::NotificationCenter::defaultCenter().post("HideKeyboardinParts");
        platform::NotificationCenter::defaultCenter().post("AddScanicon");
    });
}

void CustomNavbar::leftSideMenuButtonPressed(BarButtonItem* sender) {
    (void)sender;
    if (auto container = menuContainerViewController()) {
        container->toggleLeftSideMenu([me = self()] { me->setupMenuBarButtonItems(); });
    }
}

void CustomNavbar::MenuTappedFromForms() {
    if (auto container = menuContainerViewController()) {
        container->toggleLeftSideMenu([me = self()] {
            me->setupMenuBarButtonItems();
            me->removefilterview();
        });
    }
}

void CustomNavbar::CustomGridButtonPressed() {
    std::weak_ptr<CustomNavbar> weak = self();
    Common::isNetworkAvailable([weak](bool available) {
        auto me = weak.lock();
        if (!me) return;
        if (!available) {
            Common::create()->showAlert(L("Information"), L("AMNoInternet"),
                                        std::dynamic_pointer_cast<AlertDelegate>(me), L("AlertButtonTitle1"), "",
                                        1001, false);
            return;
        }
        auto grid = NewCustomGridVC::fromNib();
        if (auto table = grid->customGridtableView()) table->reloadData();
        if (auto nav = me->navigationController()) nav->pushViewController(grid, true);
    });
}

void CustomNavbar::diagnosticButtonPressed() {
    AnalyticsHandler::logCustomEvent("CollectDignosisClick", "MenuScreen", typeName());
    DiagnosisVC::openDiagnostics(navigationController());
}

void CustomNavbar::menuclicked(const std::shared_ptr<ui::Button>& button) {
    if (!button) return;
    button->setSelected(!button->isSelected());
    auto v = view();
    ui::Rect frame = v->frame();
    // No transforms here: the slide moves the frame by the tray's width and back.
    if (button->isSelected()) {
        trayBaseX_ = frame.origin.x;
        frame.origin.x = trayBaseX_ + kTrayOffset;
    } else {
        frame.origin.x = trayBaseX_;
    }
    v->setFrame(frame);
}

// --- Top-most controller ---

std::shared_ptr<ui::ViewController> CustomNavbar::topViewController() {
    auto window = ui::Application::shared()->keyWindow();
    return window ? topViewControllerWithRootViewController(window->rootViewController()) : nullptr;
}

std::shared_ptr<ui::ViewController> CustomNavbar::topViewControllerWithRootViewController(
    std::shared_ptr<ui::ViewController> root) {
    while (root) {
        if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(root)) {
            auto visible = nav->visibleViewController();
            if (!visible || visible == root) return root;
            root = visible;
        } else if (auto presented = root->presentedViewController()) {
            root = presented;
        } else {
            return root;
        }
    }
    return root;
}

}  // namespace corvanta
