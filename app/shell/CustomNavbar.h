#pragma once

#include "platform/ui/ViewController.h"

namespace corvanta {

// The app's navigation bar screen: a side-menu or back button on the left, the menu and grid
// buttons on the right, chosen by three flags.
class CustomNavbar : public platform::ui::ViewController {
public:
    // Shows the bar, keeps the flags and rebuilds its items.
    void addNavwithBack(bool back, bool menu, bool showGrid);
    // Rebuilds the bar's items from the kept flags.
    void setupMenuBarButtonItems();

    bool showsBack() const { return back_; }
    bool showsMenu() const { return menu_; }
    bool showsGrid() const { return grid_; }

    // The grid button's action; nothing by default.
    virtual void gridButtonTapped() {}
    // The right-hand menu button's action; nothing by default.
    virtual void menuButtonTapped() {}

private:
    bool back_ = false;
    bool menu_ = false;
    bool grid_ = false;
};

}  // namespace corvanta
