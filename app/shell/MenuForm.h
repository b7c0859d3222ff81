#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace corvanta {

// What the shift flows (clock, meal break, travel) need of a side menu, whichever form shows it:
// the table form (`SideMenuViewController`) or the button form. Entries are shown texts (the
// localised texts of their keys) with a parallel list of image names.
class MenuForm {
public:
    // Shift entries located by indexForMenuItem.
    static constexpr int kClockItem = 0;
    static constexpr int kMealItem = 1;
    static constexpr int kTravelItem = 2;
    // The button of the entry at a row is the view tagged kEntryButtonTag + row.
    static constexpr int kEntryButtonTag = 1046;

    virtual ~MenuForm() = default;

    // --- Entries ---
    // Row of a shift entry (kClockItem, kMealItem, kTravelItem); none when the menu has no such row.
    virtual std::optional<std::size_t> indexForMenuItem(int item) const = 0;
    virtual std::size_t menuItemCount() const = 0;
    // Shown text and image name of the entry at a row; empty past the end.
    virtual std::string menuItemText(std::size_t row) const = 0;
    virtual std::string menuItemImage(std::size_t row) const = 0;
    // A row past the end changes nothing; insert accepts row == count (append).
    virtual void relabelMenuItem(std::size_t row, const std::string& text, const std::string& image) = 0;
    virtual void setMenuItemImage(std::size_t row, const std::string& image) = 0;
    virtual void insertMenuItem(std::size_t row, const std::string& text, const std::string& image) = 0;
    virtual void removeMenuItem(std::size_t row) = 0;
    // Shows the entries anew: the table reloads, the button form rebuilds its buttons.
    virtual void reloadMenu() = 0;
    // The button form also keeps the title and image of the entry's button in step when an entry
    // is relabelled, and rebuilds instead of reloading after an insert or removal.
    virtual bool isButtonForm() const { return false; }

    // --- Flow state ---
    // Online/offline choice of the current flow: set by the flow's first network check, read by
    // its later steps. A flow that went offline never returns online.
    virtual bool isofflinerequest() const = 0;
    virtual void setIsofflinerequest(bool offline) = 0;
    // The travel state the menu's entries were built with.
    virtual bool isTravelStarted() const = 0;

    // --- What the flows open or refresh ---
    // The menu's own loader.
    virtual void addloader() = 0;
    virtual void removeloader() = 0;
    // Opens the assigned-order list afresh (also an alert hook of the base screen; one override
    // serves both).
    virtual void callAssignedOrders() = 0;
    // Brings the travel entry in line with the session's travel state.
    virtual void updateTravelMenu() = 0;
    // Class name written into trace entries of the flows.
    virtual std::string menuClassName() const = 0;
};

}  // namespace corvanta
