#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class NavigationController;

// How a navigation bar draws its title.
struct BarTitleAttributes {
    std::optional<Color> color;
    std::optional<Font> font;
    friend bool operator==(const BarTitleAttributes&, const BarTitleAttributes&) = default;
};

// The look every navigation bar takes, as the app installs it for all bars.
struct NavigationBarAppearance {
    bool opaqueBackground = false;
    std::optional<Color> backgroundColor;
    BarTitleAttributes titleTextAttributes;
    friend bool operator==(const NavigationBarAppearance&, const NavigationBarAppearance&) = default;
};

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

// A stack of screens with a navigation bar. The stack changes at once; the old top's
// disappearance and the new top's appearance follow the usual hook timing, and removed
// screens live to the end of the turn.
class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);
    NavigationController() = default;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                            Completion completion = {});
    // The popped screen; none when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                      bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    std::shared_ptr<ViewController> topViewController() const;
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false) { (void)animated; toolbarHidden_ = hidden; }
    // Bar colours and title attributes as the screens set them.
    const std::optional<Color>& barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = std::move(c); }
    const BarTitleAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(BarTitleAttributes attributes) { titleAttributes_ = std::move(attributes); }
    // The appearance of all bars, standard and at a scroll edge.
    static NavigationBarAppearance standardAppearance();
    static void setStandardAppearance(NavigationBarAppearance appearance);
    static NavigationBarAppearance scrollEdgeAppearance();
    static void setScrollEdgeAppearance(NavigationBarAppearance appearance);
    bool isInteractivePopGestureEnabled() const { return popGesture_; }
    void setInteractivePopGestureEnabled(bool e) { popGesture_ = e; }

    // The system back button: shown on a stack of two or more unless the top hides it or
    // replaces it with its own left items.
    bool isBackButtonShown() const;
    // The text on it: the previous screen's back item or back title, else its title, else "Back".
    std::string backButtonTitle() const;

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> d) { delegate_ = std::move(d); }

    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;
    std::shared_ptr<ViewController> visibleChild() const override { return topViewController(); }

protected:
    void viewLoaded() override;

private:
    void changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated, Completion completion);
    void installTopView();
    bool barHidden_ = false, toolbarHidden_ = true, popGesture_ = true;
    std::optional<Color> barTint_;
    BarTitleAttributes titleAttributes_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

}  // namespace platform::ui
