#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// What a scene factory describes besides the controller it makes: the scene's root view, its
// outlets (each outlet view gets its name as accessibility id), actions and segues.
class SceneBuilder {
public:
    using ControllerAction = std::function<void(ViewController& owner, Control& sender)>;

    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
    template <class V>
    std::shared_ptr<V> outlet(const std::string& name, std::shared_ptr<V> view) {
        addOutlet(name, view);
        return view;
    }
    // Connected to the controller once made (skipped once the controller is gone).
    void action(const std::shared_ptr<Control>& control, ControlEvent events, ControllerAction action);
    template <class C>
    void action(const std::shared_ptr<Control>& control, ControlEvent events, void (C::*method)(Control&)) {
        action(control, events, [method](ViewController& owner, Control& sender) {
            (static_cast<C&>(owner).*method)(sender);
        });
    }
    // A segue to the scene `destination` of the same storyboard.
    void segue(std::string identifier, StoryboardSegue::Kind kind, std::string destination);
    // A segue started by a tap (touch up inside) on `trigger`, asking shouldPerformSegue first.
    void segue(std::string identifier, StoryboardSegue::Kind kind, std::string destination,
               const std::shared_ptr<Control>& trigger);

private:
    friend class Storyboard;
    void addOutlet(const std::string& name, const std::shared_ptr<View>& view);
    struct PendingAction {
        std::shared_ptr<Control> control;
        ControlEvent events;
        ControllerAction action;
    };
    struct PendingSegue {
        std::string identifier;
        StoryboardSegue::Kind kind;
        std::string destination;
        std::shared_ptr<Control> trigger;
    };
    std::shared_ptr<View> view_;
    std::vector<std::pair<std::string, std::shared_ptr<View>>> outlets_;
    std::vector<PendingAction> actions_;
    std::vector<PendingSegue> segues_;
};

// Storyboards as a registry of scene factories, filled by one explicit call at start-up.
// Unknown storyboards and scene identifiers are hard errors (std::logic_error), as a missing
// scene is a crash on the phone.
class Storyboard {
public:
    using SceneFactory = std::function<std::shared_ptr<ViewController>(SceneBuilder&)>;

    static Storyboard named(const std::string& name);
    const std::string& name() const { return name_; }
    // Builds the scene: runs its factory, installs the root view to load with the controller,
    // wires outlets, actions and segues, then calls awakeFromNib on the views and the controller.
    std::shared_ptr<ViewController> instantiate(const std::string& identifier) const;
    std::shared_ptr<ViewController> instantiateInitial() const;

    // A second registration of the same scene replaces the first.
    static void registerScene(const std::string& storyboard, const std::string& identifier, SceneFactory factory,
                              bool initial = false);
    static bool hasScene(const std::string& storyboard, const std::string& identifier);
    static void removeAll();

private:
    explicit Storyboard(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace platform::ui
