#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace platform::ui {

class View;

// An item of a navigation bar or toolbar: a title, an image or a custom view, with one
// target-action (weak owner, skipped once the owner is gone).
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    enum class Style { Plain = 0, Bordered = 1, Done = 2 };
    using Action = std::function<void(BarButtonItem& sender)>;

    static std::shared_ptr<BarButtonItem> create(std::string title, Style style = Style::Plain);
    static std::shared_ptr<BarButtonItem> withImage(Image image, Style style = Style::Plain);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    BarButtonItem() = default;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> t) { title_ = std::move(t); }
    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> i) { image_ = std::move(i); }
    Style style() const { return style_; }
    void setStyle(Style s) { style_ = s; }
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> v) { customView_ = std::move(v); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    // Insets of the image inside the item.
    EdgeInsets imageInsets() const { return imageInsets_; }
    void setImageInsets(EdgeInsets insets) { imageInsets_ = insets; }
    const std::optional<Color>& tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> c) { tint_ = std::move(c); }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }

    // `owner` empty: the action lives as long as the item.
    void setAction(std::weak_ptr<const void> owner, Action action);
    bool hasAction() const;
    // Runs the action (keeping the item and the owner alive to the end of the turn). Answers
    // false when there is none or its owner is gone.
    bool perform();

    // "title=\"Back\"" / "image=name" / "custom=Type", plus "disabled".
    std::string description() const;

private:
    std::optional<std::string> title_;
    std::optional<Image> image_;
    Style style_ = Style::Plain;
    std::shared_ptr<View> customView_;
    bool enabled_ = true;
    int tag_ = 0;
    std::optional<Color> tint_;
    EdgeInsets imageInsets_;
    std::string accessibilityIdentifier_;
    std::weak_ptr<const void> owner_;
    bool owned_ = false;
    Action action_;
};

}  // namespace platform::ui
