#include "platform/ui/SideMenuContainer.h"

#include <algorithm>

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ui/AppearanceTransition.h"

namespace platform::ui {

std::shared_ptr<SideMenuContainer> SideMenuContainer::create(std::shared_ptr<ViewController> center,
                                                             std::shared_ptr<ViewController> left,
                                                             std::shared_ptr<ViewController> right) {
    auto c = std::make_shared<SideMenuContainer>();
    c->setCenterViewController(std::move(center));
    c->setLeftMenuViewController(std::move(left));
    c->setRightMenuViewController(std::move(right));
    return c;
}

void SideMenuContainer::replaceChild(std::shared_ptr<ViewController>& slot, std::shared_ptr<ViewController> controller) {
    if (slot == controller) return;
    bool onScreen = isInWindowHierarchy();
    auto old = slot;
    if (old) {
        RunLoop::main().keepAlive(old);
        if (onScreen) AppearanceTransition::run({old}, {}, false);
        if (auto v = old->viewIfLoaded(); v && v->superview() == viewIfLoaded()) v->removeFromSuperview();
        old->willMoveToParentViewController(nullptr);
        children_.erase(std::remove(children_.begin(), children_.end(), old), children_.end());
        old->parent_.reset();
        old->didMoveToParentViewController(nullptr);
    }
    slot = std::move(controller);
    if (slot) {
        if (slot->parentViewController()) slot->removeFromParentViewController();
        slot->willMoveToParentViewController(this);
        children_.push_back(slot);
        slot->parent_ = weak_from_this();
        placeViews();
        if (onScreen) AppearanceTransition::run({}, {slot}, false);
        slot->didMoveToParentViewController(this);
    }
    placeViews();
}

void SideMenuContainer::setCenterViewController(std::shared_ptr<ViewController> c) { replaceChild(center_, std::move(c)); }
void SideMenuContainer::setLeftMenuViewController(std::shared_ptr<ViewController> c) { replaceChild(left_, std::move(c)); }
void SideMenuContainer::setRightMenuViewController(std::shared_ptr<ViewController> c) { replaceChild(right_, std::move(c)); }

void SideMenuContainer::setLeftMenuWidth(double w) { leftWidth_ = w; placeViews(); }
void SideMenuContainer::setRightMenuWidth(double w) { rightWidth_ = w; placeViews(); }
void SideMenuContainer::setMenuWidth(double w) {
    leftWidth_ = rightWidth_ = w;
    placeViews();
}

std::vector<std::shared_ptr<ViewController>> SideMenuContainer::appearanceChildren() const {
    std::vector<std::shared_ptr<ViewController>> out;
    for (const auto& c : {center_, left_, right_})
        if (c) out.push_back(c);
    return out;
}

std::shared_ptr<ViewController> SideMenuContainer::visibleChild() const {
    if (state_ == SideMenuState::LeftMenuOpen && left_) return left_;
    if (state_ == SideMenuState::RightMenuOpen && right_) return right_;
    return center_;
}

void SideMenuContainer::post(SideMenuStateEvent event) {
    NotificationCenter::defaultCenter().post(kStateNotification, shared_from_this(),
                                             Value::dictionary({{kEventTypeKey, static_cast<int>(event)}}));
}

void SideMenuContainer::setMenuState(SideMenuState state, Completion completion) {
    if (state == state_) {
        if (completion) RunLoop::main().post(std::move(completion));
        return;
    }
    auto old = state_;
    if (old != SideMenuState::Closed) post(SideMenuStateEvent::MenuWillClose);
    if (state != SideMenuState::Closed) post(SideMenuStateEvent::MenuWillOpen);
    state_ = state;
    placeViews();
    std::weak_ptr<SideMenuContainer> weak = std::static_pointer_cast<SideMenuContainer>(shared_from_this());
    RunLoop::main().post([weak, old, state, completion = std::move(completion)] {
        if (auto self = weak.lock()) {
            if (old != SideMenuState::Closed) self->post(SideMenuStateEvent::MenuDidClose);
            if (state != SideMenuState::Closed) self->post(SideMenuStateEvent::MenuDidOpen);
        }
        if (completion) completion();
    });
}

void SideMenuContainer::toggleLeftSideMenu(Completion completion) {
    setMenuState(state_ == SideMenuState::LeftMenuOpen ? SideMenuState::Closed : SideMenuState::LeftMenuOpen,
                 std::move(completion));
}

void SideMenuContainer::toggleRightSideMenu(Completion completion) {
    setMenuState(state_ == SideMenuState::RightMenuOpen ? SideMenuState::Closed : SideMenuState::RightMenuOpen,
                 std::move(completion));
}

bool SideMenuContainer::pan(SideMenuState state, bool onMenu) {
    auto bit = onMenu ? SideMenuPanMode::SideMenu : SideMenuPanMode::CenterViewController;
    if ((static_cast<int>(panMode_) & static_cast<int>(bit)) == 0) return false;
    if (onMenu && state_ == SideMenuState::Closed) return false;
    if (state == SideMenuState::LeftMenuOpen && !left_) return false;
    if (state == SideMenuState::RightMenuOpen && !right_) return false;
    setMenuState(state);
    return true;
}

void SideMenuContainer::viewLoaded() { placeViews(); }

void SideMenuContainer::placeViews() {
    auto container = viewIfLoaded();
    if (!container) return;
    Rect b = container->bounds();
    if (left_) {
        auto v = left_->view();
        if (v->superview() != container) container->insertSubview(v, 0);
        v->setFrame({0, 0, leftWidth_, b.height()});
        v->setHidden(state_ != SideMenuState::LeftMenuOpen);
    }
    if (right_) {
        auto v = right_->view();
        if (v->superview() != container) container->insertSubview(v, 0);
        v->setFrame({b.width() - rightWidth_, 0, rightWidth_, b.height()});
        v->setHidden(state_ != SideMenuState::RightMenuOpen);
    }
    if (center_) {
        auto v = center_->view();
        if (v->superview() != container) container->addSubview(v);
        container->bringSubviewToFront(v);
        double x = state_ == SideMenuState::LeftMenuOpen ? leftWidth_ : state_ == SideMenuState::RightMenuOpen ? -rightWidth_ : 0;
        v->setFrame({x, 0, b.width(), b.height()});
    }
}

}  // namespace platform::ui
