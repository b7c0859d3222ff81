#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class BarButtonItem;
class Button;
}  // namespace platform::ui

namespace corvanta {

class FilterViewController;
class LaborRecordsFilterVc;
class ApproveLaborFilterVC;

// The navigation bar every screen inherits: back and side-menu buttons on the left; filter,
// custom grid or diagnostics on the right; the title style; the list filters' pop-up (the
// window subview tagged 1015) with the icon that shows whether a filter is in force.
// A screen may override any builder or action; the bar always goes through the screen.
class CustomNavbar : public platform::ui::ViewController {
public:
    static constexpr int kFilterPopupTag = 1015;
    static constexpr double kTrayOffset = -215;

    ~CustomNavbar() override;

    // The flags, kept until the next addNavwithBack.
    bool isBackbuttonshown = false;
    bool isMenuShown = false;
    bool isShowGrid = false;
    // The filter pop-ups this screen opened last.
    std::shared_ptr<FilterViewController> f1;
    std::shared_ptr<LaborRecordsFilterVc> f2;
    std::shared_ptr<ApproveLaborFilterVC> f3;

    // Shows the bar, keeps the flags and rebuilds the buttons.
    void addNavwithBack(bool back, bool menu, bool showGrid);
    // Rebuilds the buttons and the title style from the flags and the session; any number of
    // times.
    void setupMenuBarButtonItems();
    // Shows the bar only.
    void addNavwithHamburger();
    // The session's order filter has a date, a search text, a status or its own flag set.
    static bool isFilterApplied();
    // A fresh filter button, so that its icon follows the filter state.
    void updateRightMenuBarButtonItem();

    // Builders: each returns a new item acting on this screen.
    virtual std::shared_ptr<platform::ui::BarButtonItem> backBarButtonItem();
    virtual std::shared_ptr<platform::ui::BarButtonItem> backBarButtonItem1();
    virtual std::shared_ptr<platform::ui::BarButtonItem> rightMenuBarButtonItem();
    virtual std::shared_ptr<platform::ui::BarButtonItem> CustomGridBarButtonItem();
    virtual std::shared_ptr<platform::ui::BarButtonItem> diagnosticButtonItem();
    virtual std::shared_ptr<platform::ui::BarButtonItem> leftMenuBarButtonItem();

    // Actions.
    // Opens the filter pop-up for the list shown, or closes the open one.
    virtual void rightSideMenuButtonPressed();
    // A filter was applied: analytics, close, fresh icon, "reloadview".
    virtual void applyselected();
    // Closes the filter pop-up (none open is fine) and stops listening for applied filters.
    virtual void removefilterview();
    // With segment texts waiting to be saved, "Savetext" and the screen stays; else pops.
    virtual void backButtonPressed(platform::ui::BarButtonItem* sender);
    virtual void menuButtonPressed(platform::ui::BarButtonItem* sender);
    virtual void leftSideMenuButtonPressed(platform::ui::BarButtonItem* sender);
    virtual void MenuTappedFromForms();
    virtual void CustomGridButtonPressed();
    virtual void diagnosticButtonPressed();
    void back();
    // Slides the view aside while the button is selected.
    void menuclicked(const std::shared_ptr<platform::ui::Button>& button);

    // The top-most controller of the key window, and below a given root.
    static std::shared_ptr<platform::ui::ViewController> topViewController();
    static std::shared_ptr<platform::ui::ViewController> topViewControllerWithRootViewController(
        std::shared_ptr<platform::ui::ViewController> root);

    // The bar's title colour and font on this screen size.
    static platform::ui::Color titleColor();
    static platform::ui::Font titleFont();

protected:
    // Installs the app-wide bar appearance.
    void viewDidLoad() override;

private:
    void observeAppliedFilters();
    void stopObservingAppliedFilters();
    std::shared_ptr<CustomNavbar> self();

    std::vector<std::uint64_t> filterObservers_;
    double trayBaseX_ = 0;
};

}  // namespace corvanta
