#include "app/core/base/AlertDelegate.h"

#include <functional>
#include <map>

#include "platform/ui/Application.h"

namespace corvanta {

namespace {

using Hook = std::function<void(AlertDelegate&)>;

const std::map<int, Hook>& firstButtonHooks() {
    static const std::map<int, Hook> hooks = {
        {900, [](AlertDelegate& d) { d.jumptoAssigned(); }},
        {1003, [](AlertDelegate& d) { d.checkTaskSegment("ClockOut"); }},
        {1004, [](AlertDelegate& d) { d.checkTaskSegment("StartMeal"); }},
        {1005, [](AlertDelegate& d) { d.endMealStartTask(); }},
        {1006, [](AlertDelegate& d) { d.logout(); }},
        {1007, [](AlertDelegate& d) { d.savesettings(); }},
        {1008, [](AlertDelegate& d) { d.resetsettings(); }},
        {1009, [](AlertDelegate& d) { d.goBack(); }},
        {1010, [](AlertDelegate& d) { d.saveemployeeservicecall("Accepted", "AcceptSuccess"); }},
        {1011, [](AlertDelegate& d) { d.saveemployeeservicecall("Rejected", "RejectSuccess"); }},
        {1012, [](AlertDelegate& d) { d.verifyImageCount(); }},
        {1013, [](AlertDelegate& d) { d.marksegmentcall("Released", "ReleaseSuccess"); }},
        {1014, [](AlertDelegate& d) { d.checkTaskSegment("StartTask"); }},
        {1023, [](AlertDelegate& d) { d.callAssignedOrders(); }},
        {1024, [](AlertDelegate& d) { d.checkOtherNotifications(); }},
        {1027, [](AlertDelegate& d) { d.gooffline(); }},
        {1028, [](AlertDelegate& d) { d.deletePart(); }},
        {1029, [](AlertDelegate& d) { d.getParts(); }},
        {1030, [](AlertDelegate& d) { d.checkTaskSegment("StartSegment"); }},
        {1034, [](AlertDelegate& d) { d.generatesignoffreport(); }},
        // No account is set up: the mail app itself is opened.
        {1035, [](AlertDelegate&) { platform::ui::Application::shared()->openURL("mailto:"); }},
        {1037, [](AlertDelegate& d) { d.callsync(); }},
        {1041, [](AlertDelegate& d) { d.openAppInSettings(); }},
        {1042, [](AlertDelegate& d) { d.turnOffCalendarAccess(); }},
        {1043, [](AlertDelegate& d) { d.deleteMedia(); }},
        {1045, [](AlertDelegate& d) { d.displayKeyboard(); }},
        {1048, [](AlertDelegate& d) { d.dismissScreen(); }},
        {2005, [](AlertDelegate& d) { d.callAttachments(); }},
        {2012, [](AlertDelegate& d) { d.checkTaskSegment("StartTravel"); }},
        {2017, [](AlertDelegate& d) { d.deleteOther(); }},
        {2020, [](AlertDelegate& d) { d.clearData(); }},
        {2028, [](AlertDelegate& d) { d.deleteData(); }},
        {2030, [](AlertDelegate& d) { d.continuedata(); }},
        {2031, [](AlertDelegate& d) { d.reusedata(); }},
        {2032, [](AlertDelegate& d) { d.marksegmentcall("Completed", "CompleteSuccess"); }},
        {2033, [](AlertDelegate& d) { d.isSQRForSelectedSO(true); }},
        {2034, [](AlertDelegate& d) { d.proceedData(); }},
        {2035, [](AlertDelegate& d) { d.deleteAllMediaFiles(); }},
        {2036, [](AlertDelegate& d) { d.tasksDoesNotExist(); }},
        {2043, [](AlertDelegate& d) { d.equipmentAddedSuccess(true); }},
    };
    return hooks;
}

const std::map<int, Hook>& secondButtonHooks() {
    static const std::map<int, Hook> hooks = {
        {1005, [](AlertDelegate& d) { d.endMealCall("EndMeal"); }},
        {1027, [](AlertDelegate& d) { d.noswitchchange(); }},
        {1042, [](AlertDelegate& d) { d.turnOnCalendarAccess(); }},
        {2030, [](AlertDelegate& d) { d.newdata(); }},
        {2031, [](AlertDelegate& d) { d.newdata(); }},
        {2033, [](AlertDelegate& d) { d.isSQRForSelectedSO(false); }},
        {2043, [](AlertDelegate& d) { d.equipmentAddedSuccess(false); }},
    };
    return hooks;
}

void dispatch(const std::map<int, Hook>& hooks, AlertDelegate& delegate, int tag) {
    if (auto it = hooks.find(tag); it != hooks.end()) it->second(delegate);
}

}  // namespace

void AlertDelegate::firstbuttontapped(int tag) { dispatch(firstButtonHooks(), *this, tag); }

void AlertDelegate::secondbuttontapped(int tag) { dispatch(secondButtonHooks(), *this, tag); }

}  // namespace corvanta
