#pragma once

#include <string>

namespace corvanta {

// What an alert's buttons tell the screen that showed it. The alert's tag picks the hook a
// button sends; every hook does nothing unless the screen overrides it.
class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;

    // Send the hook of the tag's first or second button; a tag without one sends nothing.
    virtual void firstbuttontapped(int tag);
    virtual void secondbuttontapped(int tag);

    virtual void newdata() {}
    virtual void continuedata() {}
    virtual void reusedata() {}
    virtual void displayKeyboard() {}
    virtual void callAttachments() {}
    virtual void callsync() {}
    virtual void generatesignoffreport() {}
    virtual void savesettings() {}
    virtual void gooffline() {}
    virtual void resetsettings() {}
    virtual void jumptoAssigned() {}
    virtual void callAssignedOrders() {}
    virtual void checkOtherNotifications() {}
    virtual void saveemployeeservicecall(const std::string& action, const std::string& messageKey) {
        (void)action, (void)messageKey;
    }
    virtual void marksegmentcall(const std::string& action, const std::string& messageKey) {
        (void)action, (void)messageKey;
    }
    virtual void deletePart() {}
    virtual void getParts() {}
    virtual void logout() {}
    virtual void openAppInSettings() {}
    virtual void turnOffCalendarAccess() {}
    virtual void turnOnCalendarAccess() {}
    virtual void endMealStartTask() {}
    virtual void deleteMedia() {}
    virtual void deleteOther() {}
    virtual void clearData() {}
    virtual void deleteData() {}
    virtual void verifyImageCount() {}
    virtual void isSQRForSelectedSO(bool requested) { (void)requested; }
    virtual void noswitchchange() {}
    virtual void endMealCall(const std::string& method) { (void)method; }
    virtual void checkTaskSegment(const std::string& action) { (void)action; }
    virtual void proceedData() {}
    virtual void deleteAllMediaFiles() {}
    virtual void tasksDoesNotExist() {}
    virtual void dismissScreen() {}
    virtual void equipmentAddedSuccess(bool added) { (void)added; }
    // Screens whose alerts use tag 1009 leave through it.
    virtual void goBack() {}
};

}  // namespace corvanta
