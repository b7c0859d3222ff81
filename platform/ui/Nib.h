#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/View.h"

namespace platform::ui {

// What a nib factory describes: its outlets (named views; the name becomes the accessibility
// id) and actions (run with the owner given to instantiate, skipped once it is gone).
class NibBuilder {
public:
    template <class V>
    std::shared_ptr<V> outlet(const std::string& name, std::shared_ptr<V> view) {
        if (view) {
            view->setAccessibilityIdentifier(name);
            outlets_[name] = view;
        }
        return view;
    }
    void action(const std::shared_ptr<Control>& control, ControlEvent events,
                std::function<void(void* owner, Control& sender)> action);

private:
    friend class Nib;
    std::map<std::string, std::shared_ptr<View>> outlets_;
    struct PendingAction {
        std::shared_ptr<Control> control;
        ControlEvent events;
        std::function<void(void*, Control&)> action;
    };
    std::vector<PendingAction> actions_;
};

// The views a nib made: its top-level views and its outlets by name.
struct NibContents {
    std::vector<std::shared_ptr<View>> topLevel;
    std::map<std::string, std::shared_ptr<View>> outlets;

    template <class V = View>
    std::shared_ptr<V> outlet(const std::string& name) const {
        auto it = outlets.find(name);
        return it == outlets.end() ? nullptr : std::dynamic_pointer_cast<V>(it->second);
    }
};

// Nibs as a registry of view factories, registered by one explicit call at start-up. An
// unknown nib is a hard error (std::logic_error).
class Nib {
public:
    using Factory = std::function<std::vector<std::shared_ptr<View>>(NibBuilder&)>;

    static Nib named(const std::string& name);
    // Builds the views, connects actions to `owner` and calls awakeFromNib on every view.
    NibContents instantiate(std::shared_ptr<void> owner = nullptr) const;

    static void registerNib(const std::string& name, Factory factory);
    static bool exists(const std::string& name);
    static void removeAll();

private:
    explicit Nib(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace platform::ui
