#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class ViewController;

// The window: a view whose first subview is the root controller's view; presented
// controllers' views and overlays (views the app adds to the window itself) lie above it in
// the order they came. It keeps the first responder and a touch lock.
class Window : public View {
public:
    // Sized to the main screen's bounds when `frame` is empty.
    static std::shared_ptr<Window> create(Rect frame = {});
    using View::View;
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // Swaps the root at once. In a visible window the old root's chain disappears (its
    // presentations are dropped) and the new one appears, with the usual hook timing.
    void setRootViewController(std::shared_ptr<ViewController> controller);
    // The same inside a transition: the swap happens at once, `completion` runs next turn.
    void transitionToRootViewController(std::shared_ptr<ViewController> controller, double duration,
                                        std::function<void()> completion = {});
    // Makes this the application's key window and shows it (the root appears).
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // The root and the controllers presented over it, bottom first.
    std::vector<std::shared_ptr<ViewController>> presentationChain() const;
    // The last controller of the presentation chain.
    std::shared_ptr<ViewController> topPresentedViewController() const;
    // Subviews of the window that no controller owns, bottom first.
    std::vector<std::shared_ptr<View>> overlays() const;

    // While locked no tap reaches any view (the app's "ignore interaction" switch).
    bool isTouchLocked() const { return touchLocked_; }
    void setTouchLocked(bool locked) { touchLocked_ = locked; }

    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }

private:
    friend class View;
    void setFirstResponder(const std::shared_ptr<View>& view) { firstResponder_ = view; }
    void installRoot(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<ViewController> root_;
    std::weak_ptr<View> firstResponder_;
    bool visible_ = false;
    bool touchLocked_ = false;
};

}  // namespace platform::ui
