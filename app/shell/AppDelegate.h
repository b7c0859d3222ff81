#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/session/Employee.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/session/SettingsBO.h"
#include "platform/Value.h"
#include "platform/device/UserNotificationCenterDelegate.h"

namespace platform {
class OperationQueue;
class Timer;
}
namespace platform::ui {
class Image;
class NavigationController;
class ViewController;
class Window;
}
namespace platform::net {
class Reachability;
}
namespace platform::store {
class Context;
class Model;
class Store;
}
namespace platform::device {
class EventStore;
struct Calendar;
}

namespace corvanta {

class FilterviewBO;

// A unit flag the session computes from a unit text: YES for an empty text or one equal,
// ignoring case, to `code`. Assigning picks that unit (YES) or `other` (NO).
class UnitFlag {
public:
    UnitFlag(std::string& unit, const char* code, const char* other) : unit_(unit), code_(code), other_(other) {}
    UnitFlag(const UnitFlag&) = delete;
    UnitFlag& operator=(const UnitFlag&) = delete;
    operator bool() const;
    UnitFlag& operator=(bool yes) {
        unit_ = yes ? code_ : other_;
        return *this;
    }

private:
    std::string& unit_;
    const char* code_;
    const char* other_;
};

// Whether travel is set up for the service centre. Reading NO shows the "travel is not set up"
// alert (tag 1001) first, on every read: it is read where travel is about to be used.
class TravelSetupFlag {
public:
    TravelSetupFlag& operator=(bool configured) {
        stored_ = configured;
        return *this;
    }
    operator bool() const;
    // The flag without the alert.
    bool stored() const { return stored_; }

private:
    bool stored_ = false;
};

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

    // The bell of the side menu. Writers that mean a new number go through setBellcounter.
    std::string bellcounter = "0";
    // Stores the text, "0" for a negative number, and traces the bell's parts.
    void setBellcounter(const std::string& count);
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
    // Synchronise before going offline.
    bool syncwithoffline = false;
    std::string loggedInServiceCentre;

    // The media upload batch; upload threads write it while the main thread reads it.
    std::atomic<std::int64_t> uploadedFiles{0}, failedFiles{0}, totalFiles{0};
    void setUploadedFiles(std::int64_t n) { uploadedFiles = n; }
    void setFailedFiles(std::int64_t n) { failedFiles = n; }
    void setTotalFiles(std::int64_t n) { totalFiles = n; }
    void reserUploadCounts() {
        setUploadedFiles(0);
        setFailedFiles(0);
        setTotalFiles(0);
    }

    // Read and cleared by the assigned-order list before it shows: set, it loads again.
    bool isEmailselected() const { return isEmailselected_; }
    void setIsEmailselected(bool selected) { isEmailselected_ = selected; }

    // Travel set-up of the chosen company.
    bool isTravelInHours = false, isTravelInMiles = false;
    bool isHrsSO = false, isHrsMon = false, isMilesSO = false, isMilesMon = false;
    bool isDefaultEquipmentAddress = false;
    TravelSetupFlag isTravelSetupConfigured;
    std::string traveltaskcode, traveltaskdesc, travelcostcode, distanceUnit, defaultWeatherUnit;
    // Distances in miles ("ml"), weather in Fahrenheit ("fa"); an empty unit counts as those.
    UnitFlag isTravelDistanceUnitInMiles{distanceUnit, "ml", "km"};
    UnitFlag isWeatherUnitInFahrenheit{defaultWeatherUnit, "fa", "ce"};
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

    // --- The rest of the session: plain values, main thread only; start-up sets the launch
    // values, sign-in fills them, the sign-out reset empties the employee. ---
    // Object store (the store stack's, reached through here).
    std::shared_ptr<platform::store::Context> managedObjectContext() const;
    std::shared_ptr<const platform::store::Model> managedObjectModel() const;
    std::shared_ptr<platform::store::Store> persistentStoreCoordinator() const;
    // The store file and the documents folder ("doc url ..." on the console).
    std::filesystem::path dbURL() const;
    std::filesystem::path applicationDocumentsDirectory() const;
    // Saves the main context when it has changes; failures only reach the console.
    void saveContext();
    void saveContextSynchronously();

    // Window: the centre of the side-menu container and the open menu's width.
    std::shared_ptr<platform::ui::NavigationController> navControl;
    float menuWidth = 0;
    // The internet reachability notifier, made once at start-up.
    std::shared_ptr<platform::net::Reachability> internet;

    // Signed-in technician and company.
    bool isLogout = false;
    bool isfirstlaunch = false;
    std::string validateBy;
    std::string AzureToken;
    bool isAuthenticationChanged = false;
    bool isForcedClearUserData = false;
    std::vector<std::uint8_t> profileimageData;
    bool isAuthorizationFailed = false;
    std::string deviceToken;

    // Running work.
    bool IsSideMenuBeginTravelStarted = false;
    bool orderdetailspageopen = false;
    platform::Value tempstartedtaskdict;
    bool isalreadystarted = false;
    std::int64_t taskcount = 0;
    std::string TotalActualhrs, typeheader, typeheaderVal;

    // Order lists and filters.
    bool isRemoteNotificationReceived = false;
    bool isfilterapplied = false;
    bool isDataChanged = false;
    bool isSortbyapplied = false;
    bool issearchkey = false;
    bool isDatecleared = false;
    std::int64_t Serviceorderpageindex = 0;
    std::string ServiceorderServiceCentre, ServiceorderMethod;
    bool isnewcreatedorder = false, isnewordercreated = false, isnewsegmentcreated = false;
    bool isUnitNoMapped = false;
    bool wasoffline = false;
    // The order context to open ("EmployeeNo", "Company", "ServiceCenter", "ServiceOrderNo",
    // "ServiceOrderSegmentNo", "EstimatedStartTime", "EstimatedEndTime", "Action"); null: none.
    platform::Value tempdict;
    bool isBellClicked = false;

    // Pushes.
    bool isnotificationOpened = false;
    platform::Value::List temppushdictarray;
    // The forms push that waits for the forms framework; null: none.
    platform::Value quilletPushData;

    // Labor screens.
    bool isManageLaborForTechAuthorized = false;
    bool isviewalltechselected = false;
    bool isresetallselected = false;
    bool isfte = false, isCustSegmentlevel = false;
    std::int64_t selectedTechnicianIndex = 0;

    // Segment texts, tasks and parts.
    bool didtypetext = false;
    bool isTexttobeSaved = false;
    bool isOfflinemode = false;
    bool isTaskAdded = false, isPartAdded = false, isOtherLineAdded = false;
    bool isCRDDactive = false;
    bool isRecording = false;

    // Equipment and creation.
    bool isAddunit = false;
    bool issearchresultsClicked = false;
    bool isPricedatahistory = false;
    platform::Value::Dictionary OrderEquipdict;
    bool isAddNeworder = false, isCreateServiceOrder = false, isAddNewEquipment = false;

    // Documents and sign-off.
    std::shared_ptr<platform::ui::Image> annotatedimage;
    bool getSignOffReports = false;
    platform::Value::List listFormsName, listFormsGalleryURL, imagesUploaded;

    // The in-app push banner's timer.
    std::shared_ptr<platform::Timer> pushtimer;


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

    // --- Device calendar and single permission asks (AppDelegateCalendar.cpp,
    // AppDelegatePermissions.cpp) ---
public:
    // One store for the run, made on first use.
    std::shared_ptr<platform::device::EventStore> eventStore();
    // The app's own calendar, found again by the stored "calendarIdentifier" or made anew
    // (red, titled with the bundle name); null when it cannot be saved.
    std::shared_ptr<platform::device::Calendar> calendar();
    void setCalendar(std::shared_ptr<platform::device::Calendar> calendar) { calendar_ = std::move(calendar); }
    // Sets calendarAccess from the calendar permission (asking when undecided) and
    // syncWithCalendar from the technician's stored choice when access is granted.
    void checkCalendarAccess();
    // Adds the events skipped while calendar sync was off.
    void syncCalendarEventsForUnregisteredAssinedOrders();
    // Single asks that only write the answer to the console.
    void requestForLocationAccess();
    void requestForAudioSession();
    void requestForCamera();

private:
    std::shared_ptr<platform::device::EventStore> eventStore_;
    std::shared_ptr<platform::device::Calendar> calendar_;

    // --- Remote pushes and attachment uploads (AppDelegatePush.cpp, AppDelegateUploads.cpp) ---
public:
    using FetchResult = platform::device::UserNotificationCenterDelegate::FetchResult;
    using FetchCompletion = platform::device::UserNotificationCenterDelegate::FetchCompletion;
    using PresentationCompletion = platform::device::UserNotificationCenterDelegate::PresentationCompletion;
    static constexpr const char* kPushDefaultsSuite = "PushNotifyData";
    static constexpr const char* kUploadSuccessIdentifier = "uploadSuccessIdentifier";

    // Badge to 0, the notification centre's delegate, authorization (badge, sound, alert), then
    // remote registration unless the request failed.
    void registerForRemoteNotifications();
    // Two lower-case hexadecimal digits per byte; empty for no bytes.
    static std::string stringFromDeviceToken(const std::vector<std::uint8_t>& token);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<std::uint8_t>& token);
    void didReceiveRegistrationToken(const std::string& token);
    // Receipt, foreground presentation and tap. Every completion is called once.
    void didReceiveRemoteNotification(const platform::Value& userInfo, FetchCompletion completion);
    void willPresentNotification(const std::string& identifier, const platform::Value& userInfo,
                                 PresentationCompletion completion);
    void didReceiveNotificationResponse(const std::string& identifier, const platform::Value& userInfo,
                                        std::function<void()> completion);
    // Order pushes: ACT 1 drops the cached order, ACT 0 fetches and caches it; a tap routes.
    void handlePushNotification(const platform::Value& userInfo, bool isUserTapped, FetchCompletion completion);
    void fetchDataAndSaveLocally(const platform::Value& order, FetchCompletion completion);
    void updateMediaFileZVKPIDValueForFilename(const platform::Value& userInfo, FetchCompletion completion);
    // A tapped forms push while running: kept for the forms framework, then routed.
    void loadQuilletLibrary(const platform::Value& userInfo, bool isUserTapped);
    void checkOtherNotifications();
    void callLogin();
    void callAssignedOrders();

    // The upload queue (at most 10 at once), made on first call.
    std::shared_ptr<platform::OperationQueue> uploadQueue();
    bool hasUploadQueue() const { return uploadQueue_ != nullptr; }
    // Interrupted uploads go back to "Pending" or "Retry" (company setting
    // "ShowOldDocumentManagment"), the queue is cancelled (not made), the counters reset.
    void cancelUploadAttachments();
    // "Documents/Data/Unuploaded/", made when missing.
    std::string localUnuploadedAttachmentsPath();
    void deleteLocalUnuploadedAttachments();

private:
    std::shared_ptr<platform::OperationQueue> uploadQueue_;
    std::shared_ptr<platform::device::UserNotificationCenterDelegate> pushReceiver_;

    // --- Screen flags the navigation bar reads and sets (CustomNavbar) ---
public:
    // The order list shows assigned orders / the started task.
    bool isAssignedorderclicked = false;
    bool isStartedTaskClicked = false;
    // The labor details and approve-labor screens are shown.
    bool isViewLaborDetailsclicked = false;
    bool isApproveLaborViewClicked = false;
    // A labor entry is being edited from the segment details.
    bool IsEditlabor = false;
    // The segment text screen has unsaved text, and its menu and back-button state.
    bool isSavetext = false;
    bool isMenupressed = false, showalert = false, shouldgoBack = false;

    // --- Lists on screen, read by the side menu's shift actions (ShiftFlows) ---
public:
    // The segment task list / an order list is on screen (set by those lists).
    bool tasklistopen = false;
    bool orderlistopen = false;
};

}  // namespace corvanta
