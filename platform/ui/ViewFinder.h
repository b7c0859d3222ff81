#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class View;
class Window;

// Finds views in a window: the topmost window subviews first (overlays, then presented
// screens, then the root's), each depth first, self before subviews; then the custom views of
// the visible navigation bars. Single finds prefer a match that is not hidden (nor inside a
// hidden view) and otherwise answer the first match.
class ViewFinder {
public:
    // The key window when none is given.
    explicit ViewFinder(std::shared_ptr<Window> window = nullptr);

    std::vector<std::shared_ptr<View>> all() const;
    std::vector<std::shared_ptr<View>> matching(const std::function<bool(const View&)>& predicate) const;
    std::shared_ptr<View> first(const std::function<bool(const View&)>& predicate) const;

    std::shared_ptr<View> byTag(int tag) const;
    std::shared_ptr<View> byAccessibilityId(const std::string& id) const;
    // A label's text, a button's current title, a field's text, or an accessibility label.
    std::shared_ptr<View> byText(const std::string& text) const;
    template <class T>
    std::shared_ptr<T> byType() const {
        return std::dynamic_pointer_cast<T>(first([](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; }));
    }
    template <class T>
    std::shared_ptr<T> byAccessibilityIdAs(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(byAccessibilityId(id));
    }

    // Whether neither the view nor an ancestor is hidden.
    static bool isShown(const View& view);

private:
    std::shared_ptr<Window> window_;
};

}  // namespace platform::ui
