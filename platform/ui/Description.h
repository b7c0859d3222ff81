#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class BarButtonItem;
class NavigationController;
class View;
class Window;

struct DescribeOptions {
    // Number the things a person can tap or type into ("#1"), in the order shown.
    bool numberElements = false;
    // Add each view's frame.
    bool frames = false;
    // Describe hidden views' contents too (otherwise a hidden view is one line).
    bool hiddenContents = false;
};

// Something numbered in a description: a view, a bar button item, or a navigation
// controller's back button.
struct InteractiveElement {
    enum class Kind { View, BarItem, BackButton };
    Kind kind = Kind::View;
    std::weak_ptr<View> view;
    std::weak_ptr<BarButtonItem> item;
    std::weak_ptr<NavigationController> navigation;
};

struct Description {
    std::string text;
    std::vector<InteractiveElement> elements;
};

// The window as a deterministic text tree: the root controller (side-menu state, navigation
// stack and bar items, the visible screen's views with type, tag, id, texts and flags), the
// controllers presented over it and the overlays, two spaces per level.
Description describe(const std::shared_ptr<Window>& window, const DescribeOptions& options = {});

}  // namespace platform::ui
