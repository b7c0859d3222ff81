#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/base/AlertDelegate.h"
#include "app/core/gateway/ServiceCallsDelegate.h"
#include "app/shell/MenuForm.h"
#include "platform/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class StackView;
}

namespace corvanta {

class ShiftFlows;

// The app's left side menu in its table form, scene "Menubar" of the storyboard "Common": a
// header (title, photo, name, service centre, copyright, version), the settings, bell,
// diagnostics and logout buttons, and a table of entries built from the access rights, the
// company settings and the state of the shift. Opened screens replace the centre stack of the
// side-menu container. Main thread only.
class SideMenuViewController : public platform::ui::ViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public ServiceCallsDelegate,
                               public AlertDelegate,
                               public MenuForm {
public:
    static constexpr const char* kStoryboard = "Common";
    static constexpr const char* kSceneIdentifier = "Menubar";
    static constexpr const char* kClassName = "SideMenuViewController";
    static constexpr const char* kScreenName = "MenuScreen";
    static constexpr const char* kCellIdentifier = "cell";
    static constexpr int kBellTag = 2021;
    static constexpr int kBellBadgeTag = 2022;

    static std::shared_ptr<SideMenuViewController> create();
    // Registers the scene "Common"/"Menubar" as this table form.
    static void registerScene();

    // --- Outlets (set up by loadView; null in forms that build their own view) ---
    std::shared_ptr<platform::ui::Label> navbartitle, lblEmployeeNoWithName, lblServiceOrderNumber, lblCopyright,
        lblVersion;
    std::shared_ptr<platform::ui::ImageView> profilepic;
    std::shared_ptr<platform::ui::TableView> tblSideMenu;
    std::shared_ptr<platform::ui::Button> btnbell, btnSettings, btnDiagnostics, btnLogout;
    std::shared_ptr<platform::ui::StackView> leftStackView;

    // --- Menu state: localised titles and their image names, always of the same length ---
    std::vector<std::string> menuitems;
    std::vector<std::string> menuitemimages;
    std::int32_t indexRow = 0;

    // --- Flow state of the menu's actions ---
    bool isTaskStarted = false, isSegmentStarted = false, isendTaskSuccess = false;
    platform::Value task_dict, service_dict;
    std::string clockintime, city, country;
    std::string company, serviceCenterKey;
    std::string accessToken;
    // The identity provider's sign-out of the current account; none until the sign-in
    // screen supplies one (then signOut reaches the provider). Completion: an error text or
    // none.
    using IdentitySignOut = std::function<void(std::function<void(std::optional<std::string> error)>)>;
    IdentitySignOut identitySignOut;

    // --- Screen ---
    void loadBasicDetails();
    void btnSettingsClicked();
    void btnBellClicked();
    void btnDiagnosticsClicked();
    void btnLogoutClicked();
    void updateClockInMenu();
    void updateBellCount();
    void updateBellUIView();
    void beginTravelSuccess(bool started);
    void getSettings();
    void signOut();

    // --- Entries (menuList rebuilds them from empty; the caller reloads the table) ---
    void menuList();
    // Whether the title is the localised text of the key, ignoring case.
    static bool titleMatches(const std::string& title, const std::string& key);
    // Whether the row is drawn greyed (and takes no touches).
    bool isRowGreyed(std::size_t row) const;
    int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAt(platform::ui::TableView& table,
                                                              platform::ui::IndexPath path) override;
    void didSelectRowAt(platform::ui::TableView& table, platform::ui::IndexPath path) override;
    // The tap on a row, as the table reports it.
    void selectRow(std::size_t row);

    // --- MenuForm ---
    std::optional<std::size_t> indexForMenuItem(int item) const override;
    std::size_t menuItemCount() const override { return menuitems.size(); }
    std::string menuItemText(std::size_t row) const override;
    std::string menuItemImage(std::size_t row) const override;
    void relabelMenuItem(std::size_t row, const std::string& text, const std::string& image) override;
    void setMenuItemImage(std::size_t row, const std::string& image) override;
    void insertMenuItem(std::size_t row, const std::string& text, const std::string& image) override;
    void removeMenuItem(std::size_t row) override;
    void reloadMenu() override;
    bool isofflinerequest() const override { return isofflinerequest_; }
    void setIsofflinerequest(bool offline) override { isofflinerequest_ = offline; }
    bool isTravelStarted() const override { return isTravelStarted_; }
    void updateTravelMenu() override;
    std::string menuClassName() const override { return kClassName; }

    // --- Order and labor navigation, and the menu's loader ---
    void addloader() override;
    void removeloader() override;
    void callAssignedOrders() override;
    void callAllOrders();
    void callStartedTask() override;
    void pushassignedorders();
    void loadorders() override;
    void getbellcounter();
    void callManageLabor();
    void callApproveLabor();
    void callViewLaborDetails();

    // --- Actions of the entries. The clock, meal and travel entries run the shift flows,
    // logout signs out and the creation entries open their forms; the diagnostics flow comes
    // with its screen: until then a tap only writes its trace and event. A handler set here
    // takes every action instead. ---
    std::function<void(SideMenuViewController&, const std::string& action)> entryActionHandler;
    // The clock flows of this menu, made on first use.
    std::shared_ptr<ShiftFlows> shiftFlows();

    // --- Sign-out ---
    // Tag of the question before journal rows that never reached the back office are wiped.
    static constexpr int kUnsentJournalAlertTag = 2101;
    // The whole sign-out: journal upload and question, the server's sign-out, the local half.
    // Also the hook of the logout question's alert.
    void logout() override;
    // The local half: clears the session and the store, shows the login screen 3 s later.
    void updateOnLogoutCompletion();
    // Journal rows of the signed-in employee still waiting for upload.
    static std::size_t unsentJournalCount();
    void firstbuttontapped(int tag) override;
    void secondbuttontapped(int tag) override;

private:
    // Asks before unsent journal rows are wiped, then goes on with the sign-out.
    void confirmLosingUnsentWork(bool online);
    // Set while the unsent-journal question is open: whether the sign-out then goes online.
    std::optional<bool> pendingSignOutOnline_;

public:
    // --- Order and equipment creation (the entries check the company setting first) ---
    // Fetches the back office's order defaults and opens the order form.
    void addNewOrder();
    // Fetches the lines of business and opens the equipment form, with no list on a failure.
    void addNewEquipment();
    // The equipment form's answer once the equipment is saved; goes on in the window's menu.
    void addNewServiceOrderCallback(const platform::Value& equipmentInfo, bool isAllowToCreateNewSO);
    // After equipment was added: the order form for it, or the assigned orders.
    void presentAddNewOrderAfterAddEquipmentSuccess(const platform::Value& equipmentInfo, bool isAllowToCreateNewSO);

private:
    // Opens the order form with the defaults; nothing for an empty answer.
    void openOrderForm(const platform::Value& defaults, const platform::Value& equipmentInfo, bool afterEquipment);

public:
    // The left menu of the key window's side-menu container when it is this table form.
    static std::shared_ptr<SideMenuViewController> installedMenu();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Makes `screen` the only screen of the container's centre stack and closes the menu.
    void showAsOnlyScreen(const std::shared_ptr<platform::ui::ViewController>& screen);
    void runEntryAction(const std::string& action);
    void trace(const std::string& method, int line, const std::string& message) const;
    void logEvent(const std::string& event) const;

private:
    void openBellOrders();
    void openDocumentNotifications();
    void retryFailedOrders();
    void beginTravelChecks();
    void endTravelCheck();
    void showInformation(const std::string& messageKey);

    bool isofflinerequest_ = false;
    bool isTravelStarted_ = false;
    std::shared_ptr<void> clockObserverOwner_;
    std::shared_ptr<ShiftFlows> shiftFlows_;
};

}  // namespace corvanta
