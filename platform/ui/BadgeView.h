#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

// A round count badge. It hides itself while its value is 0. With an automatic frame it
// sizes itself to its text (at least as wide as high) and sits on its superview's top-right
// corner.
class BadgeView : public View {
public:
    static std::shared_ptr<BadgeView> create(std::int64_t value = 0, bool autoFrame = true);
    BadgeView() = default;

    std::int64_t value() const { return value_; }
    void setValue(std::int64_t value);
    std::string text() const { return std::to_string(value_); }
    const Font& font() const { return font_; }
    void setFont(Font f);
    const Color& badgeColor() const { return badgeColor_; }
    void setBadgeColor(Color c) { badgeColor_ = std::move(c); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color c) { textColor_ = std::move(c); }
    bool autoFrame() const { return autoFrame_; }
    void setAutoFrame(bool a);

    Size sizeThatFits(Size) const override;
    void didMoveToSuperview() override { refresh(); }
    void describeProperties(std::vector<std::string>& out) const override;
    std::optional<std::string> displayText() const override { return text(); }

protected:
    bool interactiveByDefault() const override { return false; }

private:
    void refresh();
    std::int64_t value_ = 0;
    Font font_ = Font::systemFont(16);
    Color badgeColor_ = Color::red();
    Color textColor_ = Color::whiteColor();
    bool autoFrame_ = true;
};

}  // namespace platform::ui
