#include "platform/ui/ViewFinder.h"

#include "platform/ui/Application.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
void walk(const std::shared_ptr<View>& v, std::vector<std::shared_ptr<View>>& out) {
    out.push_back(v);
    for (auto& sub : v->subviews()) walk(sub, out);
}
}  // namespace

ViewFinder::ViewFinder(std::shared_ptr<Window> window) : window_(window ? std::move(window) : Application::shared()->keyWindow()) {}

std::vector<std::shared_ptr<View>> ViewFinder::all() const {
    std::vector<std::shared_ptr<View>> out;
    if (!window_) return out;
    const auto& subs = window_->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) walk(*it, out);
    for (auto& nav : Interaction::visibleNavigationControllers(window_)) {
        if (nav->isNavigationBarHidden()) continue;
        auto top = nav->topViewController();
        if (!top) continue;
        const auto& item = top->navigationItem();
        for (const auto* list : {&item.leftBarButtonItems(), &item.rightBarButtonItems()})
            for (auto& b : *list)
                if (auto cv = b->customView()) walk(cv, out);
        if (auto tv = item.titleView()) walk(tv, out);
    }
    return out;
}

std::vector<std::shared_ptr<View>> ViewFinder::matching(const std::function<bool(const View&)>& predicate) const {
    std::vector<std::shared_ptr<View>> out;
    for (auto& v : all())
        if (predicate(*v)) out.push_back(v);
    return out;
}

std::shared_ptr<View> ViewFinder::first(const std::function<bool(const View&)>& predicate) const {
    auto found = matching(predicate);
    for (auto& v : found)
        if (isShown(*v)) return v;
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<View> ViewFinder::byTag(int tag) const {
    return first([tag](const View& v) { return v.tag() == tag; });
}

std::shared_ptr<View> ViewFinder::byAccessibilityId(const std::string& id) const {
    return first([&id](const View& v) { return v.accessibilityIdentifier() == id; });
}

std::shared_ptr<View> ViewFinder::byText(const std::string& text) const {
    return first([&text](const View& v) {
        auto t = v.displayText();
        return (t && *t == text) || (!v.accessibilityLabel().empty() && v.accessibilityLabel() == text);
    });
}

bool ViewFinder::isShown(const View& view) {
    for (const View* v = &view; v;) {
        if (v->isHidden()) return false;
        auto s = v->superview();
        v = s.get();
    }
    return true;
}

}  // namespace platform::ui
