#include "platform/ui/ViewController.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/RunLoop.h"
#include "platform/ui/AppearanceTransition.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/TypeName.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Styles whose presentation takes the presenter's place on screen.
bool coversPresenter(ModalPresentationStyle s) {
    return s == ModalPresentationStyle::FullScreen || s == ModalPresentationStyle::CurrentContext;
}

std::string named(const ViewController& vc) { return "<" + vc.typeName() + ">"; }

}  // namespace

std::shared_ptr<ViewController> ViewController::create() { return std::make_shared<ViewController>(); }

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        if (!view_) setView(View::create(Screen::bounds()));
        loadingView_ = false;
        viewLoaded();
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    if (view_ && view_ != view) view_->owner_.reset();
    view_ = std::move(view);
    if (view_) view_->owner_ = weak_from_this();
}

void ViewController::loadView() {
    if (nibView_) {
        setView(std::move(nibView_));
        nibView_.reset();
        return;
    }
    setView(View::create(Screen::bounds()));
}

void ViewController::setTitle(std::optional<std::string> title) {
    title_ = title;
    navigationItem_.setTitle(std::move(title));
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this || child->parent_.lock().get() == this) return;
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = weak_from_this();
    // A child added to a screen on show appears with it.
    if (isInWindowHierarchy() && !dynamic_cast<NavigationController*>(this) && !dynamic_cast<SideMenuContainer*>(this))
        AppearanceTransition::run({}, {child}, false);
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    auto self = shared_from_this();
    RunLoop::main().keepAlive(self);
    if (parent->isInWindowHierarchy() && isInWindowHierarchy() && !dynamic_cast<NavigationController*>(parent.get()) &&
        !dynamic_cast<SideMenuContainer*>(parent.get()))
        AppearanceTransition::run({self}, {}, false);
    auto& list = parent->children_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<SideMenuContainer> ViewController::menuContainerViewController() const {
    auto c = std::const_pointer_cast<ViewController>(shared_from_this());
    while (c) {
        for (auto p = c; p; p = p->parent_.lock())
            if (auto menu = std::dynamic_pointer_cast<SideMenuContainer>(p)) return menu;
        c = c->contextRoot()->presenting_.lock();
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::contextRoot() const {
    auto c = std::const_pointer_cast<ViewController>(shared_from_this());
    while (auto p = c->parent_.lock()) c = p;
    return c;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const { return contextRoot()->presented_; }

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return contextRoot()->presenting_.lock();
}

std::shared_ptr<Window> ViewController::window() const {
    auto root = contextRoot();
    auto v = root->viewIfLoaded();
    return v ? v->window() : nullptr;
}

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated, Completion completion) {
    if (!controller) return;
    auto ctx = contextRoot();
    if (controller->presenting_.lock() || controller->parent_.lock() || controller->isInWindowHierarchy()) {
        std::cerr << "Application tried to present modally a view controller " << named(*controller)
                  << " that is already being presented or is active.\n";
        return;
    }
    if (ctx->presented_) {
        std::cerr << "Attempt to present " << named(*controller) << " on " << named(*ctx) << " (from " << named(*this)
                  << ") which is already presenting " << named(*ctx->presented_) << ".\n";
        return;
    }
    auto w = window();
    if (!isInWindowHierarchy() || !w) {
        std::cerr << "Attempt to present " << named(*controller) << " on " << named(*ctx) << " (from " << named(*this)
                  << ") whose view is not in the window hierarchy.\n";
        return;
    }
    ctx->presented_ = controller;
    controller->presenting_ = ctx;
    controller->beingPresented_ = true;
    auto v = controller->view();
    v->setFrame(w->bounds());
    w->addSubview(v);
    std::vector<std::shared_ptr<ViewController>> covered;
    if (coversPresenter(controller->modalStyle_)) covered.push_back(ctx);
    std::weak_ptr<ViewController> weak = controller;
    AppearanceTransition::run(covered, {controller}, animated, [weak, completion = std::move(completion)] {
        if (auto c = weak.lock()) c->beingPresented_ = false;
        if (completion) completion();
    });
}

void ViewController::dismiss(bool animated, Completion completion) {
    auto ctx = contextRoot();
    if (ctx->presented_) {
        ctx->dismissPresented(animated, std::move(completion));
    } else if (auto presenter = ctx->presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    }
}

void ViewController::dismissPresented(bool animated, Completion completion) {
    std::vector<std::shared_ptr<ViewController>> chain;
    for (auto c = presented_; c; c = c->presented_) chain.push_back(c);
    if (chain.empty()) return;
    std::vector<std::shared_ptr<ViewController>> leaving(chain.rbegin(), chain.rend());
    std::vector<std::shared_ptr<ViewController>> returning;
    if (coversPresenter(chain.front()->modalStyle_)) returning.push_back(shared_from_this());
    for (auto& c : chain) c->beingDismissed_ = true;
    std::vector<std::weak_ptr<ViewController>> weakChain(chain.begin(), chain.end());
    AppearanceTransition::run(leaving, returning, animated, [weakChain, completion = std::move(completion)] {
        for (auto& w : weakChain)
            if (auto c = w.lock()) c->beingDismissed_ = false;
        if (completion) completion();
    });
    auto& loop = RunLoop::main();
    for (auto& c : leaving) {
        loop.keepAlive(c);
        if (auto v = c->viewIfLoaded()) v->removeFromSuperview();
        c->presenting_.reset();
        c->presented_.reset();
    }
    presented_.reset();
}

void ViewController::performSegue(const std::string& identifier, std::shared_ptr<void> sender) {
    auto it = std::find_if(segues_.begin(), segues_.end(), [&](const Segue& s) { return s.identifier == identifier; });
    if (it == segues_.end())
        throw std::logic_error("Receiver (" + named(*this) + ") has no segue with identifier '" + identifier + "'");
    auto destination = Storyboard::named(storyboardName_).instantiate(it->destination);
    StoryboardSegue segue(identifier, shared_from_this(), destination, static_cast<StoryboardSegue::Kind>(it->kind));
    prepareForSegue(segue, sender);
    segue.perform();
}

std::shared_ptr<View> ViewController::outlet(const std::string& name) const {
    auto it = outlets_.find(name);
    return it == outlets_.end() ? nullptr : it->second.lock();
}

std::string ViewController::typeName() const { return shortTypeName(typeid(*this)); }

}  // namespace platform::ui
