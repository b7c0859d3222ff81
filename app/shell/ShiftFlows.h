#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/base/AlertDelegate.h"
#include "app/core/gateway/ServiceCallsDelegate.h"
#include "app/travel/BeginTravelDelegate.h"
#include "platform/Date.h"
#include "platform/Value.h"

namespace platform::ui {
class ViewController;
}

namespace corvanta {

class MenuForm;
class SideMenuViewController;

// The shift actions of the side menu, written once for every form of the menu: clock-in and
// clock-out, and the running-work query and end that the meal and travel actions share. The
// menu owns one instance and sends it the taps of its shift entries; the gateway, its offline
// twin and the alerts of these flows call this object back.
class ShiftFlows : public ServiceCallsDelegate,
                   public AlertDelegate,
                   public BeginTravelDelegate,
                   public std::enable_shared_from_this<ShiftFlows> {
public:
    static std::shared_ptr<ShiftFlows> create(std::weak_ptr<MenuForm> menu);
    ~ShiftFlows() override;

    // Lets new flows answer the menu's shift-entry taps; the menu's entry handler keeps them.
    // Taps of other entries go on to the handler the menu had before.
    static std::shared_ptr<ShiftFlows> install(const std::shared_ptr<SideMenuViewController>& menu);
    // Runs the shift action an entry tap names ("clockinRequest", "clockoutcall", "startMeal",
    // "endMeal", "startTravel", "endTravel"); false for any other action.
    bool runMenuAction(const std::string& action);

    // --- Clock-in ---
    void clockinRequest();
    void clockinsuccesswithdate(platform::Date clockInDate);

    // --- Clock-out ---
    void clockoutcall();
    void segmentclockoutcall(const std::shared_ptr<GetStartedSegmentTask>& result) override;
    void endTaskClockOutSuccess() override;
    void clockoutRequest() override;
    // "true" when the back office took the clock-out, "false" when it was recorded offline.
    void clockoutrequestsuccess(const std::string& sent);

    // --- Shared by the clock-out, meal and travel actions ---
    // Asks the gateway (or, offline, its twin) for running work; the answer comes back by method.
    void getStartedSegmentTask(const std::string& method);
    // Ends the running work; the first button of alerts 1003, 1004 and 2012 lands here.
    void checkTaskSegment(const std::string& method) override;
    void checkclockincompany(const std::string& method) override;
    // The error text to the technician, on the paired watch when the action came from there.
    void showerroralertmessage(const std::string& text);

    // --- Travel ---
    void startTravel();
    void segmentstarttravelcall(const std::shared_ptr<GetStartedSegmentTask>& result) override;
    // Starts travel once nothing else runs: offline in the journal, online map-less or through
    // the begin-travel screen.
    void starttravelrequest() override;
    void startTravelSuccess(bool started) override;
    void endTravel();
    void endTravelSuccess() override;
    // The company's monthly travel work order for the travel mode in use (a new dictionary).
    static platform::Value getServiceOrderObj();
    // The empty travel information of a travel without map (a new dictionary).
    static platform::Value getTravelInfo();
    void startTravelRequestWithMapDisabled();
    void showRouteConfirmationPopup(const platform::Value& order);
    void navigateToBeginTravelWithTruckFriendlyRoute(bool truckFriendlyRoute, const platform::Value& order);
    // The begin-travel screen's report: the menu refreshes its travel entry.
    void beginTravelSuccess(bool started) override;

    // --- Meal break ---
    void startMeal();
    void segmentstartmealcall(const std::shared_ptr<GetStartedSegmentTask>& result) override;
    void endTasksuccessForStartMeal() override;
    void startMealBreak() override;
    // Clocks out of the clock-in company and in to the signed-in one; goes on by method name.
    void clockoutclockin(const std::string& method);
    void startMealBreakCall() override;
    void createLunchOrderFromSideMenu(const std::string& serviceCenter);
    void createLunchOrder(const std::string& serviceCenter) { createLunchOrderFromSideMenu(serviceCenter); }
    void lunchTask(const std::string& serviceCenter, const platform::Value& lunchOrder);
    void startTask(const platform::Value& task, const platform::Value& order, const std::string& method);
    void startmealsuccess() override;
    // Brings the meal entry in line with the session's meal flag.
    void updateMealUI();

    // --- End of a meal break and resumption of the earlier work ---
    void endMeal();
    void lastactivatedsuccess(const platform::Value& lastTask) override;
    void endMealStartTask() override;
    void endMealCall(const std::string& method) override;
    void endMealBreakSuccess(const std::string& method) override;
    void getServiceOrder(const std::string& method);
    void getServiceOrderSuccess(const platform::Value& order) override;
    void getServiceOrderSuccessForTravel(const platform::Value& order) override;
    void endMealStartTaskCall() override;
    // The restarted work opens the order list on it (the menu's own navigation).
    void callStartedTask() override;

    // The order to travel to or resume (empty until an end of break fetched one) and the task
    // that ran before the break.
    const platform::Value& serviceDict() const { return service_dict_; }
    const platform::Value& taskDict() const { return task_dict_; }

    // Copies of the session's running flags, refreshed whenever running work is found or ended.
    bool isTaskStarted() const { return isTaskStarted_; }
    bool isSegmentStarted() const { return isSegmentStarted_; }
    // Running work was ended on the way to the current action; cleared by whoever reads it.
    bool isendTaskSuccess() const { return isendTaskSuccess_; }
    void setIsendTaskSuccess(bool ended) { isendTaskSuccess_ = ended; }

    // The menu as a screen, for the forms these flows put up; null once the menu is gone.
    std::shared_ptr<platform::ui::ViewController> menuScreen() const;

private:
    explicit ShiftFlows(std::weak_ptr<MenuForm> menu);

    // Relabels the entry at a shift row only when it shows one of that entry's two forms (the
    // row may hold another entry when the menu lacks this one); otherwise inserts when asked.
    void setShiftEntry(int item, const char* startKey, const char* stopKey, const char* toKey, const char* image,
                       bool insertWhenMissing);
    void removeShiftEntry(int item, const char* startKey, const char* stopKey);
    // Goes on when the technician is (or has just been) clocked in; otherwise alert 1001 with
    // the message of the key under the title "ClockinHeader".
    void whenClockedIn(const char* messageKey, std::function<void()> next);
    // Company setting "MealIdleServiceCenter" of the signed-in company; none when not cached.
    static std::optional<std::string> mealIdleSetting();
    void reloadMenu();
    void postEndOfWork();
    void copyRunningFlags();
    bool isOffline() const;
    void setOffline(bool offline);
    void trace(const std::string& type, const std::string& method, const std::string& severity, int line,
               const std::any& error, const std::string& content, const std::string& kind,
               const std::string& message) const;

    std::weak_ptr<MenuForm> menu_;
    bool isTaskStarted_ = false;
    bool isSegmentStarted_ = false;
    bool isendTaskSuccess_ = false;
    std::string clockintime_;
    platform::Value service_dict_ = platform::Value::dictionary({});
    platform::Value task_dict_ = platform::Value::dictionary({});
};

}  // namespace corvanta
