#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

class NavigationController;
class SideMenuContainer;
class StoryboardSegue;
class Window;

// The phone's presentation style values.
enum class ModalPresentationStyle {
    Automatic = -2, None = -1, FullScreen = 0, PageSheet, FormSheet, CurrentContext, Custom, OverFullScreen,
    OverCurrentContext, Popover
};
enum class ModalTransitionStyle { CoverVertical = 0, FlipHorizontal, CrossDissolve, PartialCurl };

// A screen. Its view loads on first use of view(). Appearance follows the system's rules:
// "will" hooks run at once when a push, pop, present, dismiss or root swap is asked; "did"
// hooks and completions run on the next run-loop turn; stacks change at once.
//
// Presentations are kept by the presentation context: the top-most ancestor (no parent) of
// the controller asked to present. Presenting from a context that is already presenting, or
// from a controller whose view is not in a window, is refused and logged as on the phone.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    using Completion = std::function<void()>;

    static std::shared_ptr<ViewController> create();
    ViewController() = default;
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loading it first (loadView, then viewDidLoad) when needed.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    // Sets the view (inside loadView, or to replace it).
    void setView(std::shared_ptr<View> view);
    // Makes the view: the storyboard's or nib's view when there is one, else a plain view the
    // size of the main screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void awakeFromNib() {}
    virtual void didReceiveMemoryWarning() {}

    // Setting the title sets the navigation item's title too.
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    NavigationItem& navigationItem() { return navigationItem_; }
    const NavigationItem& navigationItem() const { return navigationItem_; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool h) { hidesBottomBar_ = h; }

    // Containment.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    // Adds the child (calling willMoveToParentViewController); the caller adds its view and
    // calls didMoveToParentViewController, as on the phone.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    // Removes this controller from its parent (calling didMoveToParentViewController(nullptr));
    // it is kept alive to the end of the turn.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
    // The nearest navigation controller among the ancestors.
    std::shared_ptr<NavigationController> navigationController() const;
    // The side-menu container holding this screen (through parents and presenters).
    std::shared_ptr<SideMenuContainer> menuContainerViewController() const;

    // Presentation.
    void present(const std::shared_ptr<ViewController>& controller, bool animated, Completion completion = {});
    void dismiss(bool animated, Completion completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle s) { modalStyle_ = s; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle s) { transitionStyle_ = s; }
    bool definesPresentationContext() const { return definesContext_; }
    void setDefinesPresentationContext(bool d) { definesContext_ = d; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParentViewController() const { return movingTo_; }
    bool isMovingFromParentViewController() const { return movingFrom_; }

    // Storyboard scenes and segues.
    const std::string& storyboardName() const { return storyboardName_; }
    const std::string& storyboardIdentifier() const { return storyboardId_; }
    // Runs a segue of this scene: prepareForSegue, then the push or presentation. An unknown
    // identifier is a hard error (std::logic_error), as on the phone.
    void performSegue(const std::string& identifier, std::shared_ptr<void> sender = nullptr);
    virtual bool shouldPerformSegue(const std::string& /*identifier*/, const std::shared_ptr<void>& /*sender*/) {
        return true;
    }
    virtual void prepareForSegue(StoryboardSegue& /*segue*/, const std::shared_ptr<void>& /*sender*/) {}
    // The scene's outlet views by name (the name is also the view's accessibility id).
    std::shared_ptr<View> outlet(const std::string& name) const;

    Appearance appearance() const { return appearance_; }
    // Whether the view is in a window: the controller has begun to appear and not begun to
    // disappear.
    bool isInWindowHierarchy() const {
        return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
    }
    // The window showing this controller's chain, if any.
    std::shared_ptr<Window> window() const;

    // Children that appear and disappear with this controller (all children by default;
    // containers answer the visible ones).
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const { return children_; }
    // The controller a person sees inside this one (containers answer their visible child).
    virtual std::shared_ptr<ViewController> visibleChild() const { return nullptr; }
    virtual std::string typeName() const;

protected:
    friend class AppearanceTransition;
    friend class Storyboard;
    friend class Window;
    friend class NavigationController;
    friend class SideMenuContainer;

    // Called on the view with its frame once it loads; containers place their children here.
    virtual void viewLoaded() {}

private:
    struct Segue {
        std::string identifier;
        int kind;
        std::string destination;
    };
    std::shared_ptr<ViewController> contextRoot() const;
    void dismissPresented(bool animated, Completion completion);

    std::shared_ptr<View> view_;
    std::shared_ptr<View> nibView_;
    bool loadingView_ = false;
    std::optional<std::string> title_;
    NavigationItem navigationItem_;
    bool hidesBottomBar_ = false;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    ModalPresentationStyle modalStyle_ = ModalPresentationStyle::Automatic;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    bool definesContext_ = false;
    bool beingPresented_ = false, beingDismissed_ = false, movingTo_ = false, movingFrom_ = false;
    std::string storyboardName_, storyboardId_;
    std::vector<Segue> segues_;
    std::map<std::string, std::weak_ptr<View>> outlets_;
    Appearance appearance_ = Appearance::Disappeared;
    std::uint64_t appearanceToken_ = 0;
};

}  // namespace platform::ui
