// The side menu's entries: which are shown, how a row is drawn, what a tap does, and the shift
// entries that the clock, meal and travel flows relabel.

#include <any>
#include <array>

#include "app/core/base/Common.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/orders/FilterviewBO.h"
#include "app/orders/ReleaseAssignFailedVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SideMenuViewController.h"
#include "app/shell/SideMenuViewControllerDetail.h"
#include "platform/DebugLog.h"
#include "platform/Shared.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;
using side_menu_detail::L;
using side_menu_detail::lower;

namespace {

bool canView(std::string_view code) { return Common::getaccessrightsformenu(code)["View"].boolValue(); }
bool canAuthorize(std::string_view code) { return Common::getaccessrightsformenu(code)["Authorize"].boolValue(); }

void installEmptyOrderFilter() { platform::SharedInstance<FilterviewBO>::set(FilterviewBO::create()); }

}  // namespace

bool SideMenuViewController::titleMatches(const std::string& title, const std::string& key) {
    // A key without text never matches, so an untranslated menu cannot run every action.
    const std::string text = L(key);
    return !text.empty() && lower(title) == lower(text);
}

void SideMenuViewController::menuList() {
    menuitems.clear();
    menuitemimages.clear();
    auto app = AppDelegate::shared();
    const auto add = [this](const char* key, const char* image) {
        menuitems.push_back(L(key));
        menuitemimages.emplace_back(image);
    };
    app->isManageLaborForTechAuthorized = canAuthorize("managelaborfortech");
    const bool stop = Common::showStopButton();
    const bool travelOffered = canAuthorize("capturetraveltime") && !app->isTravelAtSegmentLevel();
    if (travelOffered) isTravelStarted_ = app->isTravelStarted;

    if (side_menu_detail::field(app->emp->dict(), "IsClockedIn").boolValue()) {
        add("Menuitem1a", "icon_stop");
    } else if (stop) {
        add("Menuitem1", "icon_start");
    }
    if (canView("startstopmeal")) {
        if (!app->isMealStarted) {
            add("Menuitem2", "icon_start");
        } else if (stop) {
            add("Menuitem2a", "icon_stop");
        }
    }
    if (travelOffered) {
        if (!app->isTravelStarted) {
            add("BeginTravel", "icon_start");
        } else if (stop) {
            add("EndTravel", "icon_stop");
        }
    }
    if (canView("assignedorders")) add("Menuitem3", "icon_orders");
    if (canView("allorders")) add("Menuitem6", "icon_allorders");
    if (canView("startedtask")) add("Menuitem4", "icon_startedtask");
    if (canView("managelabor") || canView("approvelabor")) add("Menuitem7", "icon_managelabor");
    if (canAuthorize("approvelaborinmobile")) add("Menuitem7a", "icon_managelabor");
    if (canAuthorize("viewlabordetails")) add("viewlabordetails", "icon_Viewlabor");
    if (canView("createSO")) add("Menuitem8", "Add-Service-Order-Icon");
    if (canView("addequipment")) add("Menuitem9", "equipment_icon");
    if (canView("releaseAssignSegment")) add("Menuitem10", "retryfailed");
}

bool SideMenuViewController::isRowGreyed(std::size_t row) const {
    if (row >= menuitems.size()) return false;
    const std::string& title = menuitems[row];
    const auto is = [&title](const char* key) { return titleMatches(title, key); };
    if (AppDelegate::shared()->isallbuttonsdisabled) {
        for (const char* key : {"Menuitem1a", "Menuitem1", "Menuitem2a", "Menuitem2", "BeginTravel", "EndTravel",
                                "Menuitem8", "Menuitem9", "Menuitem10"}) {
            if (is(key)) return true;
        }
        return false;
    }
    if ((is("Menuitem2a") || is("Menuitem2")) && !canAuthorize("startstopmeal")) return true;
    if (is("Menuitem8") && !canAuthorize("createSO")) return true;
    if (is("Menuitem9") && !canAuthorize("addequipment")) return true;
    if (is("Menuitem10") && !canAuthorize("releaseAssignSegment")) return true;
    return false;
}

int SideMenuViewController::numberOfRowsInSection(ui::TableView&, int) {
    const std::string role =
        lower(Common::defaultToEmptyValue(side_menu_detail::field(AppDelegate::shared()->emp->dict(), "RoleName")));
    if (btnbell) btnbell->setHidden(role == "non service employee");
    return static_cast<int>(menuitems.size());
}

std::shared_ptr<ui::TableViewCell> SideMenuViewController::cellForRowAt(ui::TableView& table, ui::IndexPath path) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, path);
    const auto row = static_cast<std::size_t>(path.row);
    if (!cell || row >= menuitems.size()) return cell;
    cell->imageView()->setImage(ui::Image::named(menuitemimages[row]));
    auto label = cell->textLabel();
    label->setText(menuitems[row]);
    label->setNumberOfLines(0);
    label->sizeToFit();
    const bool greyed = isRowGreyed(row);
    label->setTextColor(greyed ? ui::Color::lightGray() : ui::Color::black());
    cell->imageView()->setAlpha(greyed ? 0.5 : 1.0);
    cell->setUserInteractionEnabled(!greyed);
    return cell;
}

void SideMenuViewController::didSelectRowAt(ui::TableView&, ui::IndexPath path) {
    if (path.row >= 0) selectRow(static_cast<std::size_t>(path.row));
}

void SideMenuViewController::selectRow(std::size_t row) {
    // A greyed row takes no touches.
    if (isRowGreyed(row)) return;
    auto app = AppDelegate::shared();
    if (app->isBellClicked) {
        platform::SharedInstance<FilterviewBO>::set(nullptr);
        app->isBellClicked = false;
    }
    app->isWatchappCall = false;
    indexRow = static_cast<std::int32_t>(row);
    if (row >= menuitems.size()) return;
    const std::string title = menuitems[row];
    const auto is = [&title](const char* key) { return titleMatches(title, key); };
    const auto announce = [this](const char* message, const char* event) {
        if (message) trace("tableView:didSelectRowAtIndexPath:", __LINE__, message);
        logEvent(event);
    };
    const auto creationAllowed = [this] {
        if (Common::isAllowSOCreation()) return true;
        showInformation("errorallowcreationsos");
        return false;
    };

    if (is("Menuitem1")) {
        announce("Menubar CLOCK-IN Button Pressed", "MenuClockInClick");
        runEntryAction("clockinRequest");
    } else if (is("Menuitem1a")) {
        announce("Menubar CLOCK-OUT Button Pressed", "MenuClockOutClick");
        runEntryAction("clockoutcall");
    } else if (is("Menuitem2")) {
        announce("Menubar START-BREAK Button Pressed", "MenuStartBreakClick");
        runEntryAction("startMeal");
    } else if (is("Menuitem2a")) {
        announce("Menubar STOP-BREAK Button Pressed", "MenuStopBreakClick");
        runEntryAction("endMeal");
    } else if (is("Menuitem3")) {
        announce("Menubar ASSIGNED ORDER Button Pressed", "MenuAssignedOrdersClick");
        installEmptyOrderFilter();
        getbellcounter();
    } else if (is("Menuitem4")) {
        announce("Menubar STARTED TASK Button Pressed", "MenuStartedTaskClick");
        callStartedTask();
    } else if (is("Menuitem6")) {
        announce("Menubar ALL ORDERS Button Pressed", "MenuAllOrdersClick");
        installEmptyOrderFilter();
        callAllOrders();
    } else if (is("Menuitem7")) {
        announce("Menubar MANAGE LABOR Button Pressed", "MenuManageLaborClick");
        callManageLabor();
    } else if (is("Menuitem7a")) {
        announce("Menubar APPROVE LABOR Button Pressed", "MenuApproveLaborClick");
        callApproveLabor();
    } else if (is("viewlabordetails")) {
        announce(nullptr, "MenuViewLaborDetailsClick");
        callViewLaborDetails();
    } else if (is("Menuitem8")) {
        if (!creationAllowed()) return;
        announce("Menubar ADD ORDER Button Pressed", "MenuCreateServiceOrderClick");
        app->isAddNeworder = true;
        app->isAddNewEquipment = false;
        app->isCreateServiceOrder = true;
        runEntryAction("addNewOrder");
    } else if (is("Menuitem9")) {
        if (!creationAllowed()) return;
        announce("Menubar ADD EQUIPMENT Button Pressed", "MenuAddEquipmentClick");
        app->isAddNewEquipment = true;
        app->isCreateServiceOrder = false;
        runEntryAction("addNewEquipment");
    } else if (is("Menuitem10")) {
        announce("Menubar Released/Assigned button clicked", "MenuRetryFailedOrdersClick");
        retryFailedOrders();
    } else if (is("BeginTravel")) {
        announce("Menubar BEGIN TRAVEL Button Pressed", "MenuBeginTravelClick");
        beginTravelChecks();
    } else if (is("EndTravel")) {
        announce("Menubar END TRAVEL Button Pressed", "MenuEndTravelClick");
        endTravelCheck();
    }
}

void SideMenuViewController::retryFailedOrders() {
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([weak](bool online) {
        auto me = weak.lock();
        if (!me) return;
        if (!online) {
            Common::Nointernet();
            return;
        }
        if (!Common::isAllowSOCreation()) {
            me->showInformation("errorallowcreationsos");
            return;
        }
        auto app = AppDelegate::shared();
        app->isRemoteNotificationReceived = false;
        app->isAssignedorderclicked = false;
        app->isStartedTaskClicked = false;
        app->isAllordersclicked = false;
        me->showAsOnlyScreen(ReleaseAssignFailedVC::create());
    });
}

void SideMenuViewController::beginTravelChecks() {
    const std::string key = Common::stringtrim(CoreDataHelper::getCredentials("serviceCenterKey").stringValue());
    if (!Common::allowStartStopFromOtherServiceCenter(key)) {
        showInformation("StartStopTaskMessage");
        return;
    }
    auto app = AppDelegate::shared();
    if (app->isTravelSetupConfigured && !app->traveltaskcode.empty()) {
        runEntryAction("startTravel");
    } else {
        showInformation("TravelSetupNotConfiguredMsg");
    }
}

void SideMenuViewController::endTravelCheck() {
    const Value segment = Value(AppDelegate::shared()->segment->dict());
    const std::string key = Common::stringtrim(
        Common::defaultToEmptyValue(XMLOBJ_Common::getStringfromArrayOfDictionary(segment, "Task", "TaskStartedServiceCenter")));
    if (Common::allowStartStopFromOtherServiceCenter(key)) {
        runEntryAction("endTravel");
    } else {
        showInformation("StartStopTaskMessage");
    }
}

// --- Shift entries ---

std::optional<std::size_t> SideMenuViewController::indexForMenuItem(int item) const {
    const auto first = [this](const char* key) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < menuitems.size(); ++i) {
            if (titleMatches(menuitems[i], key)) return i;
        }
        return std::nullopt;
    };
    switch (item) {
    case kClockItem:
        // Callers test the entry before they change it; an empty menu has no row.
        if (menuitems.empty()) return std::nullopt;
        return 0;
    case kMealItem:
        if ((first("Menuitem1") || first("Menuitem1a")) && menuitems.size() > 1) return 1;
        return std::nullopt;
    case kTravelItem:
        for (const char* key : {"Menuitem2", "Menuitem2a", "Menuitem1", "Menuitem1a"}) {
            if (auto row = first(key)) return *row + 1;
        }
        return std::nullopt;
    default:
        platform::debugLog("unknown or menu item not handled");
        return std::nullopt;
    }
}

std::string SideMenuViewController::menuItemText(std::size_t row) const {
    return row < menuitems.size() ? menuitems[row] : std::string();
}

std::string SideMenuViewController::menuItemImage(std::size_t row) const {
    return row < menuitemimages.size() ? menuitemimages[row] : std::string();
}

void SideMenuViewController::relabelMenuItem(std::size_t row, const std::string& text, const std::string& image) {
    if (row >= menuitems.size()) return;
    menuitems[row] = text;
    menuitemimages[row] = image;
}

void SideMenuViewController::setMenuItemImage(std::size_t row, const std::string& image) {
    if (row < menuitemimages.size()) menuitemimages[row] = image;
}

void SideMenuViewController::insertMenuItem(std::size_t row, const std::string& text, const std::string& image) {
    if (row > menuitems.size()) return;
    menuitems.insert(menuitems.begin() + static_cast<std::ptrdiff_t>(row), text);
    menuitemimages.insert(menuitemimages.begin() + static_cast<std::ptrdiff_t>(row), image);
}

void SideMenuViewController::removeMenuItem(std::size_t row) {
    if (row >= menuitems.size()) return;
    menuitems.erase(menuitems.begin() + static_cast<std::ptrdiff_t>(row));
    menuitemimages.erase(menuitemimages.begin() + static_cast<std::ptrdiff_t>(row));
}

void SideMenuViewController::reloadMenu() {
    if (tblSideMenu) tblSideMenu->reloadData();
}

void SideMenuViewController::updateTravelMenu() {
    auto app = AppDelegate::shared();
    const auto row = indexForMenuItem(kTravelItem);
    if (!row) return;
    // Only a travel entry is relabelled: the row after the meal or clock entry may hold
    // another entry when the menu has none.
    const std::string current = menuItemText(*row);
    const bool isTravelEntry = titleMatches(current, "BeginTravel") || titleMatches(current, "EndTravel");
    if (!app->isTravelStarted) {
        if (isTravelEntry) relabelMenuItem(*row, L("BeginTravel"), "icon_start");
        app->IsSideMenuBeginTravelStarted = false;
    } else if (Common::showStopButton()) {
        if (isTravelEntry) {
            app->IsSideMenuBeginTravelStarted = true;
            relabelMenuItem(*row, L("EndTravel"), "icon_stop");
        }
    } else {
        // The start-meal entry comes back only where the entry list would show it: with the
        // meal right and no meal running, after the clock entry.
        bool hasStartMeal = false;
        for (const auto& title : menuitems) hasStartMeal = hasStartMeal || titleMatches(title, "Menuitem2");
        if (menuitems.size() > 1 && !hasStartMeal && canView("startstopmeal") && !app->isMealStarted) {
            const bool clockFirst = titleMatches(menuitems[0], "Menuitem1") || titleMatches(menuitems[0], "Menuitem1a");
            insertMenuItem(clockFirst ? 1 : 0, L("Menuitem2"), "icon_start");
        }
        for (std::size_t i = menuitems.size(); i-- > 0;) {
            if (titleMatches(menuitems[i], "BeginTravel")) removeMenuItem(i);
        }
    }
    reloadMenu();
}

}  // namespace corvanta
