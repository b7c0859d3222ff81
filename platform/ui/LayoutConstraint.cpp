#include "platform/ui/LayoutConstraint.h"

#include <cstdio>

#include "platform/ui/View.h"

namespace platform::ui {

std::shared_ptr<LayoutConstraint> LayoutConstraint::create(const std::shared_ptr<View>& first, Attribute firstAttribute,
                                                           Relation relation, const std::shared_ptr<View>& second,
                                                           Attribute secondAttribute, double multiplier,
                                                           double constant) {
    std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
    c->first_ = first;
    c->second_ = second;
    c->firstAttribute_ = firstAttribute;
    c->secondAttribute_ = secondAttribute;
    c->relation_ = relation;
    c->multiplier_ = multiplier;
    c->constant_ = constant;
    return c;
}

void LayoutConstraint::setConstant(double c) {
    constant_ = c;
    if (auto v = first_.lock()) {
        if (auto s = v->superview()) s->setNeedsLayout();
        v->setNeedsLayout();
    }
}

void LayoutConstraint::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    auto v = first_.lock();
    if (!v) return;
    if (active)
        v->addConstraint(shared_from_this());
    else
        v->removeConstraint(shared_from_this());
}

void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& c : constraints) c->setActive(true);
}

void LayoutConstraint::deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& c : constraints) c->setActive(false);
}

const char* LayoutConstraint::attributeName(Attribute a) {
    static const char* names[] = {"none",   "left",   "right",   "top",     "bottom",       "leading",
                                  "trailing", "width", "height", "centerX", "centerY", "lastBaseline",
                                  "firstBaseline"};
    auto i = static_cast<int>(a);
    return i >= 0 && i < 13 ? names[i] : "?";
}

std::string LayoutConstraint::description() const {
    auto name = [](const std::shared_ptr<View>& v) {
        if (!v) return std::string("nil");
        if (!v->accessibilityIdentifier().empty()) return v->accessibilityIdentifier();
        return v->typeName();
    };
    const char* rel = relation_ == Relation::Equal ? "==" : relation_ == Relation::LessThanOrEqual ? "<=" : ">=";
    char buf[96];
    std::string out = name(firstItem()) + "." + attributeName(firstAttribute_) + " " + rel + " ";
    if (secondAttribute_ != Attribute::NotAnAttribute || secondItem()) {
        std::snprintf(buf, sizeof buf, " * %g + %g", multiplier_, constant_);
        out += name(secondItem()) + "." + attributeName(secondAttribute_) + buf;
    } else {
        std::snprintf(buf, sizeof buf, "%g", constant_);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, " @%g", static_cast<double>(priority_));
    out += buf;
    if (!identifier_.empty()) out += " " + identifier_;
    return out;
}

}  // namespace platform::ui
