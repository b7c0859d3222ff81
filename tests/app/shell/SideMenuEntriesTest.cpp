// The side menu's entries from rights, settings and shift state; greyed rows; what a tap runs;
// the shift-entry lookup and the relabelling of the clock and travel entries.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/orders/FilterviewBO.h"
#include "platform/NotificationCenter.h"
#include "platform/Shared.h"
#include "app/core/store/Entities.h"
#include "platform/ui/AppearanceTransition.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "tests/app/shell/SideMenuTestSupport.h"

namespace side_menu_entries_test {

using corvanta::AppDelegate;
using side_menu_test_support::L;
using side_menu_test_support::SideMenuTest;
using side_menu_test_support::texts;
using platform::Value;
namespace ui = platform::ui;

using Entries = std::vector<std::pair<std::string, std::string>>;

class SideMenuEntries : public SideMenuTest {};

const std::vector<std::string> kAllCodes = {"allorders",     "assignedorders",       "startedtask",
                                            "startstopmeal", "managelabor",          "approvelabor",
                                            "approvelaborinmobile", "managelaborfortech", "viewlabordetails",
                                            "capturetraveltime",    "createSO",           "releaseAssignSegment",
                                            "addequipment"};

TEST_F(SideMenuEntries, EntriesFollowRightsSettingsAndShiftState) {
    struct Case {
        const char* name;
        std::vector<std::string> view, authorize;
        bool clockedIn, stop, meal, travel, travelPerSegment;
        std::vector<std::string> keys;
        std::vector<std::string> images;
    };
    const Case cases[] = {
        {"no rights, not clocked in, stop entries hidden", {}, {}, false, false, false, false, false, {}, {}},
        {"not clocked in with stop entries", {}, {}, false, true, false, false, false, {"Menuitem1"}, {"icon_start"}},
        {"clocked in keeps the clock-out entry first", {"assignedorders"}, {}, true, false, false, false, false,
         {"Menuitem1a", "Menuitem3"}, {"icon_stop", "icon_orders"}},
        {"meal running with stop entries hidden has no meal entry", {"startstopmeal"}, {"capturetraveltime"}, true,
         false, true, false, false, {"Menuitem1a", "BeginTravel"}, {"icon_stop", "icon_start"}},
        {"travel running with stop entries hidden has no travel entry", {"startstopmeal"}, {"capturetraveltime"},
         true, false, false, true, false, {"Menuitem1a", "Menuitem2"}, {"icon_stop", "icon_start"}},
        {"travel per segment has no travel entry", {}, {"capturetraveltime"}, true, true, false, false, true,
         {"Menuitem1a"}, {"icon_stop"}},
        {"travel needs Authorize, not View", {"capturetraveltime"}, {}, false, true, false, false, false,
         {"Menuitem1"}, {"icon_start"}},
        {"approve-labor View alone shows manage labor", {"approvelabor"}, {}, false, false, false, false, false,
         {"Menuitem7"}, {"icon_managelabor"}},
        {"everything running with stop entries", kAllCodes, kAllCodes, true, true, true, true, false,
         {"Menuitem1a", "Menuitem2a", "EndTravel", "Menuitem3", "Menuitem6", "Menuitem4", "Menuitem7", "Menuitem7a",
          "viewlabordetails", "Menuitem8", "Menuitem9", "Menuitem10"},
         {"icon_stop", "icon_stop", "icon_stop", "icon_orders", "icon_allorders", "icon_startedtask",
          "icon_managelabor", "icon_managelabor", "icon_Viewlabor", "Add-Service-Order-Icon", "equipment_icon",
          "retryfailed"}},
        {"nothing running", {"startstopmeal"}, {"capturetraveltime"}, false, true, false, false, false,
         {"Menuitem1", "Menuitem2", "BeginTravel"}, {"icon_start", "icon_start", "icon_start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::pair<bool, bool>> rights;
        for (const auto& code : c.view) rights[code].first = true;
        for (const auto& code : c.authorize) rights[code].second = true;
        giveRights(rights);
        clockedIn(c.clockedIn);
        showStopButton(c.stop);
        auto app = AppDelegate::shared();
        app->isMealStarted = c.meal;
        app->isTravelStarted = c.travel;
        app->isHrsSO = c.travelPerSegment;
        menu->menuitems = {"stale"};
        menu->menuList();
        EXPECT_EQ(menu->menuitems, texts(c.keys));
        EXPECT_EQ(menu->menuitemimages, c.images);
        EXPECT_EQ(app->isManageLaborForTechAuthorized, rights["managelaborfortech"].second);
        menu->reloadMenu();
        EXPECT_EQ(menu->tblSideMenu->numberOfRows(0), static_cast<int>(c.keys.size()));
    }
}


TEST_F(SideMenuEntries, GreyedRowsTakeNoTouchesAndTheBellFollowsTheRole) {
    const Entries all = {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"EndTravel", "icon_stop"},
                         {"Menuitem3", "icon_orders"}, {"Menuitem7", "icon_managelabor"},
                         {"Menuitem8", "Add-Service-Order-Icon"}, {"Menuitem9", "equipment_icon"},
                         {"Menuitem10", "retryfailed"}};
    struct Case {
        const char* name;
        bool allDisabled;
        std::vector<std::string> authorized;
        std::set<std::string> greyed;
    };
    const Case cases[] = {
        {"everything authorised", false, {"startstopmeal", "createSO", "addequipment", "releaseAssignSegment"}, {}},
        {"create View without Authorize", false, {"startstopmeal", "addequipment", "releaseAssignSegment"},
         {"Menuitem8"}},
        {"no Authorize at all", false, {}, {"Menuitem2", "Menuitem8", "Menuitem9", "Menuitem10"}},
        {"work entries disabled", true, {"startstopmeal", "createSO", "addequipment", "releaseAssignSegment"},
         {"Menuitem1a", "Menuitem2", "EndTravel", "Menuitem8", "Menuitem9", "Menuitem10"}},
    };
    std::vector<std::string> actions;
    menu->entryActionHandler = [&](corvanta::SideMenuViewController&, const std::string& a) { actions.push_back(a); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::pair<bool, bool>> rights;
        for (const auto& code : c.authorized) rights[code] = {true, true};
        giveRights(rights);
        AppDelegate::shared()->isallbuttonsdisabled = c.allDisabled;
        setEntries(all);
        menu->reloadMenu();
        for (std::size_t row = 0; row < all.size(); ++row) {
            SCOPED_TRACE(all[row].first);
            const bool greyed = c.greyed.count(all[row].first) > 0;
            auto cell = menu->cellForRowAt(*menu->tblSideMenu, ui::IndexPath{0, static_cast<int>(row)});
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->textLabel()->text(), L(all[row].first));
            EXPECT_EQ(cell->imageView()->image(), ui::Image::named(all[row].second));
            EXPECT_EQ(cell->isUserInteractionEnabled(), !greyed);
            EXPECT_DOUBLE_EQ(cell->imageView()->alpha(), greyed ? 0.5 : 1.0);
            EXPECT_EQ(menu->isRowGreyed(row), greyed);
        }
    }
    // A greyed create entry does nothing at all when tapped.
    giveRights({{"createSO", {true, false}}});
    AppDelegate::shared()->isallbuttonsdisabled = false;
    setEntries({{"Menuitem8", "Add-Service-Order-Icon"}});
    traces.clear();
    menu->selectRow(0);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(traces.empty());
    EXPECT_FALSE(AppDelegate::shared()->isAddNeworder);

    struct Role {
        const char* name;
        bool hidden;
    };
    for (const Role r : {Role{"Non Service Employee", true}, Role{"non SERVICE employee", true},
                         Role{"Technician", false}, Role{"", false}}) {
        SCOPED_TRACE(r.name);
        AppDelegate::shared()->emp->dict()["RoleName"] = Value(r.name);
        menu->numberOfRowsInSection(*menu->tblSideMenu, 0);
        EXPECT_EQ(menu->btnbell->isHidden(), r.hidden);
    }
}

TEST_F(SideMenuEntries, TapRunsTheEntrysActionAfterItsTrace) {
    ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value("SC1"), "serviceCenterKey"));
    AppDelegate::shared()->loggedInServiceCentre = "SC1";
    AppDelegate::shared()->segment->dict()["Task"] =
        Value::list({Value::dictionary({{"TaskStartedServiceCenter", Value(" SC1 ")}})});
    struct Case {
        const char* name;
        const char* key;
        bool allowCreation, travelSetup;
        const char* serviceCenterKey;
        const char* trace;   // "" none
        const char* action;  // "" none
        const char* alert;   // message key, "" none
    };
    const Case cases[] = {
        {"clock in", "Menuitem1", true, true, "SC1", "Menubar CLOCK-IN Button Pressed", "clockinRequest", ""},
        {"clock out", "Menuitem1a", true, true, "SC1", "Menubar CLOCK-OUT Button Pressed", "clockoutcall", ""},
        {"start break", "Menuitem2", true, true, "SC1", "Menubar START-BREAK Button Pressed", "startMeal", ""},
        {"stop break", "Menuitem2a", true, true, "SC1", "Menubar STOP-BREAK Button Pressed", "endMeal", ""},
        {"create order", "Menuitem8", true, true, "SC1", "Menubar ADD ORDER Button Pressed", "addNewOrder", ""},
        {"create order not allowed", "Menuitem8", false, true, "SC1", "", "", "errorallowcreationsos"},
        {"add equipment", "Menuitem9", true, true, "SC1", "Menubar ADD EQUIPMENT Button Pressed", "addNewEquipment",
         ""},
        {"add equipment not allowed", "Menuitem9", false, true, "SC1", "", "", "errorallowcreationsos"},
        {"begin travel", "BeginTravel", true, true, "SC1", "Menubar BEGIN TRAVEL Button Pressed", "startTravel", ""},
        {"begin travel without setup", "BeginTravel", true, false, "SC1", "Menubar BEGIN TRAVEL Button Pressed", "",
         "TravelSetupNotConfiguredMsg"},
        {"begin travel at another centre", "BeginTravel", true, true, "SC9", "Menubar BEGIN TRAVEL Button Pressed", "",
         "StartStopTaskMessage"},
        {"end travel", "EndTravel", true, true, "SC1", "Menubar END TRAVEL Button Pressed", "endTravel", ""},
    };
    std::vector<std::string> actions;
    menu->entryActionHandler = [&](corvanta::SideMenuViewController&, const std::string& a) { actions.push_back(a); };
    giveRights({{"createSO", {true, true}}, {"addequipment", {true, true}}, {"startstopmeal", {true, true}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value settings = Value::dictionary({{"AllowSOCreation", Value(c.allowCreation ? "true" : "false")}});
        ASSERT_TRUE(corvanta::CompanySettings::savemultipleCompanySettings(
            Value::list({Value::dictionary({{"Key", Value("C1")}, {"Value", Value::list({settings})}})})));
        ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value("C1"), "loggedInCompany"));
        ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value(c.serviceCenterKey), "serviceCenterKey"));
        auto app = AppDelegate::shared();
        app->isTravelSetupConfigured = c.travelSetup;
        app->traveltaskcode = "TRV";
        app->isAddNeworder = app->isCreateServiceOrder = app->isAddNewEquipment = false;
        app->isWatchappCall = true;
        setEntries({{"Menuitem3", "icon_orders"}, {c.key, "icon"}});
        actions.clear();
        traces.clear();
        presenter->alerts.clear();
        menu->selectRow(1);
        platform::testing::pump();
        EXPECT_EQ(menu->indexRow, 1);
        EXPECT_FALSE(app->isWatchappCall);
        EXPECT_EQ(traces, std::string(c.trace).empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{std::string(c.trace) + "|LOW"});
        EXPECT_EQ(actions, std::string(c.action).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.action});
        if (std::string(c.alert).empty()) {
            EXPECT_TRUE(presenter->alerts.empty());
        } else {
            ASSERT_FALSE(presenter->alerts.empty());
            EXPECT_EQ(presenter->alerts.back().message, L(c.alert));
            EXPECT_EQ(presenter->alerts.back().tag, 1001);
        }
        const std::string action = c.action;
        EXPECT_EQ(app->isAddNeworder, action == "addNewOrder");
        EXPECT_EQ(app->isCreateServiceOrder, action == "addNewOrder");
        EXPECT_EQ(app->isAddNewEquipment, action == "addNewEquipment");
    }

    // A title that matches no key (the language changed since the list was built): only the
    // first steps of a tap happen.
    AppDelegate::shared()->isBellClicked = true;
    auto bellFilter = corvanta::FilterviewBO::create();
    bellFilter->statuscount = {"10"};
    platform::SharedInstance<corvanta::FilterviewBO>::set(bellFilter);
    menu->menuitems = {"Horloge"};
    menu->menuitemimages = {"icon_start"};
    actions.clear();
    traces.clear();
    menu->selectRow(0);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(traces.empty());
    EXPECT_FALSE(AppDelegate::shared()->isBellClicked);
    EXPECT_NE(AppDelegate::shared()->fbo(), bellFilter) << "the bell's filter is dropped";
    // Past the end: nothing but the first steps, no failure.
    menu->selectRow(7);
    EXPECT_EQ(menu->indexRow, 7);
}

TEST_F(SideMenuEntries, IndexForMenuItemFindsTheShiftRows) {
    constexpr std::optional<std::size_t> none;
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::optional<std::size_t> clock, meal, travel;
    };
    const Case cases[] = {
        {"empty menu", {}, none, none, none},
        {"clock only", {"Menuitem1"}, 0, none, 1},
        {"clock-out and orders, no meal", {"Menuitem1a", "Menuitem3"}, 0, 1, 1},
        {"clock, meal, travel", {"Menuitem1", "Menuitem2", "BeginTravel", "Menuitem3"}, 0, 1, 2},
        {"running meal", {"Menuitem1a", "Menuitem2a", "EndTravel"}, 0, 1, 2},
        {"no clock entry: meal first", {"Menuitem2", "BeginTravel"}, 0, none, 1},
        {"neither clock nor meal", {"Menuitem3", "Menuitem6"}, 0, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& k : c.keys) entries.push_back({k, "icon"});
        setEntries(entries);
        EXPECT_EQ(menu->indexForMenuItem(0), c.clock);
        EXPECT_EQ(menu->indexForMenuItem(1), c.meal);
        EXPECT_EQ(menu->indexForMenuItem(2), c.travel);
        console.clear();
        EXPECT_EQ(menu->indexForMenuItem(3), none);
        EXPECT_EQ(menu->indexForMenuItem(-1), none);
        EXPECT_TRUE(console.contains("unknown or menu item not handled"));
    }
}

TEST_F(SideMenuEntries, TravelEntryFollowsTheSessionAndOnlyATravelEntryIsRelabelled) {
    struct Case {
        const char* name;
        Entries before;
        bool travelling, stop, mealRight, mealRunning;
        Entries after;
        std::optional<bool> menuTravelFlag;  // nullopt: left as it was (true before)
    };
    const Case cases[] = {
        {"travel ended", {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"EndTravel", "icon_stop"}},
         false, true, true, false,
         {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"BeginTravel", "icon_start"}}, false},
        {"travel begun", {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"BeginTravel", "icon_start"}},
         true, true, true, false,
         {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"EndTravel", "icon_stop"}}, true},
        {"travel begun, stop entries hidden: begin entry goes",
         {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"BeginTravel", "icon_start"}}, true, false,
         true, false, {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}}, std::nullopt},
        {"stop entries hidden and no meal entry: start meal comes back",
         {{"Menuitem1a", "icon_stop"}, {"BeginTravel", "icon_start"}, {"Menuitem3", "icon_orders"}}, true, false, true,
         false, {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"Menuitem3", "icon_orders"}},
         std::nullopt},
        {"stop entries hidden, no meal right: no meal entry appears",
         {{"Menuitem1a", "icon_stop"}, {"BeginTravel", "icon_start"}, {"Menuitem3", "icon_orders"}}, true, false,
         false, false, {{"Menuitem1a", "icon_stop"}, {"Menuitem3", "icon_orders"}}, std::nullopt},
        // The row after the clock entry holds the assigned orders of a technician without travel.
        {"no travel entry, travel not running: orders entry kept",
         {{"Menuitem1a", "icon_stop"}, {"Menuitem3", "icon_orders"}}, false, true, false, false,
         {{"Menuitem1a", "icon_stop"}, {"Menuitem3", "icon_orders"}}, false},
        {"no travel entry, travel running: orders entry kept",
         {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"Menuitem3", "icon_orders"}}, true, true, true,
         false, {{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"Menuitem3", "icon_orders"}},
         std::nullopt},
        {"empty menu", {}, true, true, true, false, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        giveRights(c.mealRight ? std::map<std::string, std::pair<bool, bool>>{{"startstopmeal", {true, true}}}
                               : std::map<std::string, std::pair<bool, bool>>{});
        showStopButton(c.stop);
        auto app = AppDelegate::shared();
        app->isTravelStarted = c.travelling;
        app->isMealStarted = c.mealRunning;
        app->IsSideMenuBeginTravelStarted = true;
        setEntries(c.before);
        menu->updateTravelMenu();
        std::vector<std::string> keys, images;
        for (const auto& [k, i] : c.after) {
            keys.push_back(k);
            images.push_back(i);
        }
        EXPECT_EQ(menu->menuitems, texts(keys));
        EXPECT_EQ(menu->menuitemimages, images);
        EXPECT_EQ(app->IsSideMenuBeginTravelStarted, c.menuTravelFlag.value_or(true));
        EXPECT_EQ(menu->tblSideMenu->numberOfRows(0), static_cast<int>(keys.size()));
    }

    // The begin-travel callback: only a started travel reloads the time screens and the entry.
    int reloads = 0;
    auto owner = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter().addObserver(owner, "reloadDataForDate",
                                                              [&](const platform::Notification&) { ++reloads; });
    showStopButton(true);
    AppDelegate::shared()->isTravelStarted = true;
    setEntries({{"Menuitem1a", "icon_stop"}, {"BeginTravel", "icon_start"}});
    menu->beginTravelSuccess(false);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(menu->menuitems[1], L("BeginTravel"));
    menu->beginTravelSuccess(true);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(menu->menuitems[1], L("EndTravel"));
}

TEST_F(SideMenuEntries, ClockEntryFollowsTheClockInNotice) {
    struct Case {
        const char* name;
        Entries before;
        bool clockedIn, stop;
        Entries after;
    };
    const Case cases[] = {
        {"clocked in", {{"Menuitem1", "icon_start"}, {"Menuitem3", "icon_orders"}}, true, true,
         {{"Menuitem1a", "icon_stop"}, {"Menuitem3", "icon_orders"}}},
        {"clocked out with stop entries", {{"Menuitem1a", "icon_stop"}, {"Menuitem3", "icon_orders"}}, false, true,
         {{"Menuitem1", "icon_start"}, {"Menuitem3", "icon_orders"}}},
        {"clocked out without stop entries", {{"Menuitem1a", "icon_stop"}, {"Menuitem3", "icon_orders"}}, false,
         false, {{"Menuitem3", "icon_orders"}}},
        {"no clock entry and clocked out without stop entries: orders kept", {{"Menuitem3", "icon_orders"}}, false,
         false, {{"Menuitem3", "icon_orders"}}},
        {"no clock entry and clocked in: clock-out entry comes first", {{"Menuitem3", "icon_orders"}}, true, false,
         {{"Menuitem1a", "icon_stop"}, {"Menuitem3", "icon_orders"}}},
        {"empty menu", {}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clockedIn(c.clockedIn);
        showStopButton(c.stop);
        setEntries(c.before);
        // Observed while the menu is on screen.
        ui::AppearanceTransition::run({}, {menu}, false);
        setEntries(c.before);
        platform::NotificationCenter::defaultCenter().post("UpdateClockInMenu");
        std::vector<std::string> keys, images;
        for (const auto& [k, i] : c.after) {
            keys.push_back(k);
            images.push_back(i);
        }
        EXPECT_EQ(menu->menuitems, texts(keys));
        EXPECT_EQ(menu->menuitemimages, images);
        ui::AppearanceTransition::run({menu}, {}, false);
    }
    // Not observed once the menu went away.
    clockedIn(true);
    setEntries({{"Menuitem1", "icon_start"}});
    platform::NotificationCenter::defaultCenter().post("UpdateClockInMenu");
    EXPECT_EQ(menu->menuitems, texts({"Menuitem1"}));
}

}  // namespace side_menu_entries_test
