#include "platform/ui/View.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <mutex>

#include "platform/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/TypeName.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Views that asked for layout; laid out at the end of the turn when in a window.
std::vector<std::weak_ptr<View>>& pendingLayout() {
    static std::vector<std::weak_ptr<View>> views;
    return views;
}

void ensureLayoutHook() {
    static std::once_flag once;
    std::call_once(once, [] {
        RunLoop::main().addTurnEndHook([] {
            auto views = std::move(pendingLayout());
            pendingLayout().clear();
            for (auto& weak : views)
                if (auto v = weak.lock(); v && v->needsLayout() && v->window()) v->layoutIfNeeded();
        });
    });
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

std::shared_ptr<View> View::create(Rect frame) { return std::make_shared<View>(frame); }

View::~View() = default;

void View::setFrame(Rect frame) {
    bool sized = frame.size != frame_.size;
    frame_ = frame;
    if (sized) frameSizeChanged();
}

void View::setBounds(Rect bounds) {
    boundsOrigin_ = bounds.origin;
    bool sized = bounds.size != frame_.size;
    Point c = center();
    frame_.size = bounds.size;
    frame_.origin = {c.x - bounds.size.width / 2, c.y - bounds.size.height / 2};
    if (sized) frameSizeChanged();
}

void View::setCenter(Point c) { frame_.origin = {c.x - frame_.size.width / 2, c.y - frame_.size.height / 2}; }

Rect View::frameInWindow() const {
    Rect r = frame_;
    for (auto s = superview(); s; s = s->superview()) {
        if (dynamic_cast<Window*>(s.get())) break;
        r = r.offsetBy(s->frame_.origin.x - s->boundsOrigin_.x, s->frame_.origin.y - s->boundsOrigin_.y);
    }
    return r;
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // A hidden view cannot stay first responder.
        if (auto w = window())
            if (auto fr = w->firstResponder(); fr && (fr.get() == this || fr->isDescendantOf(*this)))
                fr->resignWithoutAsking();
    }
    if (auto s = superview()) s->setNeedsLayout();
}

Color View::tintColor() const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v->tintColor_) return *v->tintColor_;
    return Color::systemBlue();
}

std::shared_ptr<Window> View::window() const {
    const View* v = this;
    std::shared_ptr<View> hold;
    while (v) {
        if (auto w = dynamic_cast<const Window*>(v)) return std::const_pointer_cast<Window>(
            std::static_pointer_cast<const Window>(w->shared_from_this()));
        hold = v->superview_.lock();
        v = hold.get();
    }
    return nullptr;
}

void View::insertAt(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this || isDescendantOf(*view)) return;
    auto keep = view;  // may be owned only by its old superview
    auto oldWindow = view->window();
    if (auto old = view->superview()) {
        auto& list = old->subviews_;
        auto it = std::find(list.begin(), list.end(), view);
        if (it != list.end()) {
            if (old.get() == this && static_cast<std::size_t>(it - list.begin()) < index) --index;
            list.erase(it);
        }
    }
    auto newWindow = window();
    if (oldWindow && oldWindow != newWindow) view->willRemoveFromWindow();
    assert(!newWindow || RunLoop::isMainThread());
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = weak_from_this();
    view->didMoveToSuperview();
    if (newWindow != oldWindow) view->notifyMovedToWindow();
    setNeedsLayout();
}

void View::addSubview(const std::shared_ptr<View>& view) { insertAt(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) { insertAt(view, index); }

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertAt(view, it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertAt(view, it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    auto self = shared_from_this();
    bool inWindow = window() != nullptr;
    assert(!inWindow || RunLoop::isMainThread());
    if (inWindow) willRemoveFromWindow();
    auto& list = parent->subviews_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    superview_.reset();
    // The caller's references may be the last; the run loop keeps it to the end of the turn.
    RunLoop::main().keepAlive(self);
    didMoveToSuperview();
    if (inWindow) notifyMovedToWindow();
    parent->setNeedsLayout();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(it, it + 1, subviews_.end());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(subviews_.begin(), it, it + 1);
}

bool View::isDescendantOf(const View& ancestor) const {
    for (auto s = superview(); s; s = s->superview())
        if (s.get() == &ancestor) return true;
    return false;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    if (tag_ == tag) return shared_from_this();
    for (const auto& v : subviews_)
        if (auto found = v->viewWithTag(tag)) return found;
    return nullptr;
}

void View::setNeedsLayout() {
    if (needsLayout_) return;
    needsLayout_ = true;
    ensureLayoutHook();
    if (RunLoop::isMainThread()) pendingLayout().push_back(weak_from_this());
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        needsLayout_ = false;
        // A controller's root view lets its controller take part, as on the phone.
        auto controller = owner_.lock();
        if (controller) controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller) controller->viewDidLayoutSubviews();
    }
    auto children = subviews_;
    for (const auto& v : children) v->layoutIfNeeded();
}

void View::layoutSubviews() {}

Size View::sizeThatFits(Size) const { return frame_.size; }

void View::sizeToFit() {
    Size s = sizeThatFits({0, 0});
    setFrame({frame_.origin, s});
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (!constraint) return;
    if (std::find(constraints_.begin(), constraints_.end(), constraint) == constraints_.end())
        constraints_.push_back(constraint);
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& c : constraints) addConstraint(c);
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    constraints_.erase(std::remove(constraints_.begin(), constraints_.end(), constraint), constraints_.end());
}

std::shared_ptr<LayoutConstraint> View::constraintWithIdentifier(const std::string& identifier) const {
    for (const auto& c : constraints_)
        if (c->identifier() == identifier) return c;
    for (const auto& v : subviews_)
        if (auto c = v->constraintWithIdentifier(identifier)) return c;
    return nullptr;
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    if (auto old = recognizer->view(); old && old.get() != this) old->removeGestureRecognizer(recognizer);
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end())
        recognizers_.push_back(recognizer);
    recognizer->view_ = weak_from_this();
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end()) return;
    recognizers_.erase(it);
    recognizer->view_.reset();
}

bool View::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    auto w = window();
    if (!w) return false;
    auto current = w->firstResponder();
    if (current.get() == this) return true;
    if (current && !current->resignFirstResponder()) return false;
    w->setFirstResponder(shared_from_this());
    return true;
}

bool View::resignFirstResponder() {
    if (auto w = window(); w && w->firstResponder().get() == this) w->setFirstResponder(nullptr);
    return true;
}

void View::resignWithoutAsking() {
    if (auto w = window(); w && w->firstResponder().get() == this) w->setFirstResponder(nullptr);
}

bool View::isFirstResponder() const {
    auto w = window();
    return w && w->firstResponder().get() == this;
}

bool View::endEditing(bool force) {
    auto w = window();
    if (!w) return true;
    auto fr = w->firstResponder();
    if (!fr || !(fr.get() == this || fr->isDescendantOf(*this))) return true;
    if (fr->resignFirstResponder()) return true;
    if (!force) return false;
    fr->resignWithoutAsking();
    return true;
}

void View::willRemoveFromWindow() {
    if (auto w = window())
        if (auto fr = w->firstResponder(); fr && (fr.get() == this || fr->isDescendantOf(*this)))
            fr->resignWithoutAsking();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    auto children = subviews_;
    for (const auto& v : children) v->notifyMovedToWindow();
}

std::string View::typeName() const { return shortTypeName(typeid(*this)); }

void View::describeProperties(std::vector<std::string>& out) const {
    if (alpha_ < 1.0) out.push_back("alpha=" + number(alpha_));
    if (!userInteractionEnabled_ && interactiveByDefault()) out.push_back("noninteractive");
}

}  // namespace platform::ui
