#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <iostream>

#include "platform/RunLoop.h"
#include "platform/ui/AppearanceTransition.h"

namespace platform::ui {

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>();
    if (root) nav->setViewControllers({std::move(root)}, false);
    return nav;
}

namespace {

// Main thread only, as on the phone.
NavigationBarAppearance& appearanceSlot(bool scrollEdge) {
    static NavigationBarAppearance standard, edge;
    return scrollEdge ? edge : standard;
}

}  // namespace

NavigationBarAppearance NavigationController::standardAppearance() { return appearanceSlot(false); }
void NavigationController::setStandardAppearance(NavigationBarAppearance appearance) {
    appearanceSlot(false) = std::move(appearance);
}
NavigationBarAppearance NavigationController::scrollEdgeAppearance() { return appearanceSlot(true); }
void NavigationController::setScrollEdgeAppearance(NavigationBarAppearance appearance) {
    appearanceSlot(true) = std::move(appearance);
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return children_.empty() ? nullptr : children_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (top)
        if (auto presented = presentedViewController()) return presented;
    return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const {
    if (auto top = topViewController()) return {top};
    return {};
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) { barHidden_ = hidden; }

bool NavigationController::isBackButtonShown() const {
    if (children_.size() < 2) return false;
    const auto& item = children_.back()->navigationItem();
    if (item.hidesBackButton()) return false;
    return item.leftBarButtonItems().empty() || item.leftItemsSupplementBackButton();
}

std::string NavigationController::backButtonTitle() const {
    if (children_.size() < 2) return "";
    const auto& prev = *children_[children_.size() - 2];
    if (auto b = prev.navigationItem().backBarButtonItem(); b && b->title()) return *b->title();
    if (auto t = prev.navigationItem().backButtonTitle()) return *t;
    if (auto t = prev.navigationItem().title()) return *t;
    return "Back";
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                              Completion completion) {
    if (!controller) return;
    if (std::find(children_.begin(), children_.end(), controller) != children_.end()) {
        std::cerr << "Pushing the same view controller instance more than once is not supported ("
                  << "<" << controller->typeName() << ">).\n";
        return;
    }
    if (dynamic_cast<NavigationController*>(controller.get())) {
        std::cerr << "Pushing a navigation controller is not supported.\n";
        return;
    }
    auto stack = children_;
    stack.push_back(controller);
    changeStack(std::move(stack), animated, std::move(completion));
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (children_.size() < 2) return nullptr;
    auto top = children_.back();
    auto stack = children_;
    stack.pop_back();
    changeStack(std::move(stack), animated, {});
    return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(children_.begin(), children_.end(), controller);
    if (it == children_.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, children_.end());
    if (popped.empty()) return {};
    std::vector<std::shared_ptr<ViewController>> stack(children_.begin(), it + 1);
    changeStack(std::move(stack), animated, {});
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (children_.empty()) return {};
    return popToViewController(children_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    changeStack(std::move(controllers), animated, {});
}

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated,
                                       Completion completion) {
    auto oldTop = topViewController();
    auto newTop = stack.empty() ? nullptr : stack.back();
    auto old = children_;
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    auto& loop = RunLoop::main();

    // Leaving screens.
    for (auto& vc : old) {
        if (std::find(stack.begin(), stack.end(), vc) != stack.end()) continue;
        loop.keepAlive(vc);
        vc->movingFrom_ = true;
        vc->willMoveToParentViewController(nullptr);
    }
    // Arriving screens.
    for (auto& vc : stack) {
        if (std::find(old.begin(), old.end(), vc) != old.end()) continue;
        if (auto p = vc->parentViewController()) vc->removeFromParentViewController();
        vc->movingTo_ = true;
        vc->willMoveToParentViewController(this);
        vc->parent_ = weak_from_this();
    }

    bool onScreen = isInWindowHierarchy();
    if (newTop && onScreen && newTop != oldTop)
        if (auto d = delegate()) d->willShowViewController(*self, *newTop, animated);

    std::vector<std::shared_ptr<ViewController>> gone, coming;
    if (onScreen && oldTop != newTop) {
        if (oldTop) gone.push_back(oldTop);
        if (newTop) coming.push_back(newTop);
    }
    std::vector<std::weak_ptr<ViewController>> leaving, arriving;
    for (auto& vc : old)
        if (std::find(stack.begin(), stack.end(), vc) == stack.end()) leaving.push_back(vc);
    for (auto& vc : stack)
        if (std::find(old.begin(), old.end(), vc) == old.end()) arriving.push_back(vc);

    children_ = std::move(stack);
    for (auto& w : leaving)
        if (auto vc = w.lock()) vc->parent_.reset();

    std::weak_ptr<NavigationController> weakSelf = self;
    std::weak_ptr<ViewController> weakTop = newTop;
    bool tellDelegate = onScreen && newTop && newTop != oldTop;
    AppearanceTransition::run(gone, coming, animated,
                              [weakSelf, weakTop, leaving, arriving, animated, tellDelegate,
                               completion = std::move(completion)] {
                                  for (auto& w : leaving)
                                      if (auto vc = w.lock()) {
                                          vc->movingFrom_ = false;
                                          vc->didMoveToParentViewController(nullptr);
                                      }
                                  auto nav = weakSelf.lock();
                                  for (auto& w : arriving)
                                      if (auto vc = w.lock()) {
                                          vc->movingTo_ = false;
                                          vc->didMoveToParentViewController(nav.get());
                                      }
                                  if (tellDelegate && nav)
                                      if (auto top = weakTop.lock())
                                          if (auto d = nav->delegate()) d->didShowViewController(*nav, *top, animated);
                                  if (completion) completion();
                              });
    installTopView();
}

void NavigationController::viewLoaded() { installTopView(); }

void NavigationController::installTopView() {
    auto container = viewIfLoaded();
    if (!container) return;
    auto top = topViewController();
    std::shared_ptr<View> topView = top ? top->view() : nullptr;
    for (auto& sub : std::vector<std::shared_ptr<View>>(container->subviews()))
        if (sub != topView && sub->owningViewController()) sub->removeFromSuperview();
    if (topView && topView->superview() != container) {
        topView->setFrame(container->bounds());
        container->addSubview(topView);
    }
}

}  // namespace platform::ui
