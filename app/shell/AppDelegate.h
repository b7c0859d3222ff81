#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/session/Employee.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/session/SettingsBO.h"
#include "platform/Value.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Window;
}

namespace corvanta {

class FilterviewBO;

// The app-wide session state and the few app-level reactions other code relies on. The shell
// installs its own subclass (SharedInstance<AppDelegate>::set) to add start-up, window and
// menu work; until then the reactions do only their state part and run the installed hooks.
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> shared();
    static std::shared_ptr<AppDelegate> create() { return std::shared_ptr<AppDelegate>(new AppDelegate); }
    virtual ~AppDelegate();

    // Session state: plain stored members, main thread only.
    bool isloggedin = false;
    std::shared_ptr<Employee> emp = Employee::create();
    std::shared_ptr<SettingsBO> settings = SettingsBO::create();
    std::shared_ptr<SegmentBO> segment = SegmentBO::create();

    // The application window; alerts and overlays go on it.
    std::shared_ptr<platform::ui::Window> window;
    // Access-right entries, each {"AccessRights": {"MenuCode", "Authorize"}}.
    platform::Value::List accessRights;
    // The device-location and document timers.
    std::shared_ptr<platform::Timer> timer;
    std::shared_ptr<platform::Timer> documentTimer;

    // The bell of the side menu.
    std::string bellcounter = "0";
    std::int64_t updatebellcounter = 0;
    std::int64_t UnactionedAssignedOrderCount = 0;
    std::int64_t documentNotificationCount = 0;

    // Written by sign-in and the store's settings helpers.
    std::string isADUser;
    std::string appEnvironment;
    std::string loggedinCompany;
    bool syncWithCalendar = false;
    bool calendarAccess = false;
    bool isWatchappCall = false;
    // Work-flow buttons disabled by the server's mobile-view setting.
    bool isallbuttonsdisabled = false;
    // The order list shows all orders.
    bool isAllordersclicked = false;
    // A forms push opened the app.
    bool AllowFormsPush = false;
    bool isTravelDistanceUnitInMiles = false;
    // Synchronise before going offline.
    bool syncwithoffline = false;
    std::string loggedInServiceCentre;

    // The media upload batch.
    std::int64_t uploadedFiles = 0, failedFiles = 0, totalFiles = 0;
    void reserUploadCounts() { uploadedFiles = failedFiles = totalFiles = 0; }

    // Read and cleared by the assigned-order list before it shows: set, it loads again.
    bool isEmailselected() const { return isEmailselected_; }
    void setIsEmailselected(bool selected) { isEmailselected_ = selected; }

    // Travel set-up of the chosen company.
    bool isTravelInHours = false, isTravelInMiles = false;
    bool isHrsSO = false, isHrsMon = false, isMilesSO = false, isMilesMon = false;
    bool isDefaultEquipmentAddress = false, isTravelSetupConfigured = false;
    std::string traveltaskcode, traveltaskdesc, travelcostcode, distanceUnit, defaultWeatherUnit;
    // Travel is booked on the order segment itself: hours on the order, or miles on the order
    // when travel is counted in miles.
    bool isTravelAtSegmentLevel() const { return isHrsSO || (isTravelInMiles && isMilesSO); }
    // The travel location timer while travel runs.
    std::shared_ptr<platform::Timer> traveltimer;

    // The work running now, as the work-flow operations and the running-work restore left it.
    bool isStartedTask = false, isSegmentStarted = false, isMealStarted = false, isTravelStarted = false;
    // The order record of the running work; null when none.
    platform::Value temparray;
    // The order records of the order list last loaded.
    platform::Value::List ordersArray;

    // The order the user acts on, and whether a status change goes on past warnings
    // ("true" / "false").
    std::string so, sos;
    std::string iscontinue;
    // The order last read by an order fetch; null when its reply held none.
    platform::Value tempnotificationarray;
    // Sort expressions and captions of the assigned and all-orders lists, for this run.
    std::string asgnordersOrderBy, asgnorderdselectedSortBy, allordersOrderBy, allorderdselectedSortBy;
    // The order filter of the order lists.
    std::shared_ptr<FilterviewBO> fbo() const;

    // With YES signs the user out: the sign-in flag drops, the employee record and its access
    // token are cleared, then the sign-out hook runs (stored credentials, window root, ...).
    virtual void showSplash(bool show);
    // The alert for an order cancelled in the back office ("Information" / "Cancelledstatus").
    virtual void showAlertForCancelledstatus();

    // Hooks the shell fills; empty by default. Dropped with the shared instance.
    void setSignOutHook(std::function<void()> hook) { signOutHook_ = std::move(hook); }
    void setCancelledStatusHook(std::function<void()> hook) { cancelledStatusHook_ = std::move(hook); }

protected:
    AppDelegate() = default;

private:
    bool isEmailselected_ = false;
    std::function<void()> signOutHook_;
    std::function<void()> cancelledStatusHook_;
};

}  // namespace corvanta
