#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/RunLoop.h"
#include "platform/ui/AppearanceTransition.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

std::shared_ptr<Window> Window::create(Rect frame) {
    if (frame.isEmpty()) frame = Screen::bounds();
    return std::make_shared<Window>(frame);
}

Window::~Window() = default;

void Window::installRoot(const std::shared_ptr<ViewController>& controller) {
    auto v = controller->view();
    v->setFrame(bounds());
    insertSubview(v, 0);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == root_) return;
    auto old = root_;
    std::vector<std::shared_ptr<ViewController>> gone, coming;
    if (visible_) {
        if (old) {
            for (auto c = old; c; c = c->presented_) gone.insert(gone.begin(), c);
        }
        if (controller) coming.push_back(controller);
    }
    // Will hooks first, while the old views are still in the window.
    AppearanceTransition::run(gone, coming, false);
    auto& loop = RunLoop::main();
    if (old) {
        loop.keepAlive(old);
        std::vector<std::shared_ptr<ViewController>> chain;
        for (auto c = old; c; c = c->presented_) chain.push_back(c);
        for (auto& c : chain) {
            loop.keepAlive(c);
            if (auto v = c->viewIfLoaded(); v && v->superview().get() == this) v->removeFromSuperview();
        }
        for (auto& c : chain) {
            c->presenting_.reset();
            c->presented_.reset();
        }
    }
    root_ = std::move(controller);
    if (root_) installRoot(root_);
}

void Window::transitionToRootViewController(std::shared_ptr<ViewController> controller, double,
                                            std::function<void()> completion) {
    setRootViewController(std::move(controller));
    if (completion) RunLoop::main().post(std::move(completion));
}

void Window::makeKeyAndVisible() {
    Application::shared()->setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
    setHidden(false);
    if (visible_) return;
    visible_ = true;
    if (root_) AppearanceTransition::run({}, {root_}, false);
}

bool Window::isKeyWindow() const { return Application::shared()->keyWindow().get() == this; }

std::vector<std::shared_ptr<ViewController>> Window::presentationChain() const {
    std::vector<std::shared_ptr<ViewController>> out;
    for (auto c = root_; c; c = c->presented_) out.push_back(c);
    return out;
}

std::shared_ptr<ViewController> Window::topPresentedViewController() const {
    auto chain = presentationChain();
    return chain.empty() ? nullptr : chain.back();
}

std::vector<std::shared_ptr<View>> Window::overlays() const {
    std::vector<std::shared_ptr<View>> out;
    for (const auto& v : subviews())
        if (!v->owningViewController()) out.push_back(v);
    return out;
}

}  // namespace platform::ui
