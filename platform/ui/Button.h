#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform::ui {

// A button with a title, attributed title, image, background image and title colour per
// control state. A state without its own value shows the normal state's, as on the phone.
class Button : public Control {
public:
    enum class Type { Custom = 0, System = 1, DetailDisclosure = 2, InfoLight = 3, InfoDark = 4, ContactAdd = 5, Close = 7 };

    static std::shared_ptr<Button> create(Type type = Type::System, Rect frame = {});
    Button() = default;
    explicit Button(Rect frame) : Control(frame) {}

    Type buttonType() const { return type_; }
    void setButtonType(Type t) { type_ = t; }

    void setTitle(std::optional<std::string> title, ControlState state = ControlState::Normal);
    std::optional<std::string> titleForState(ControlState state) const;
    void setAttributedTitle(std::optional<AttributedString> title, ControlState state = ControlState::Normal);
    std::optional<AttributedString> attributedTitleForState(ControlState state) const;
    void setImage(std::optional<Image> image, ControlState state = ControlState::Normal);
    std::optional<Image> imageForState(ControlState state) const;
    void setBackgroundImage(std::optional<Image> image, ControlState state = ControlState::Normal);
    std::optional<Image> backgroundImageForState(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state = ControlState::Normal);
    std::optional<Color> titleColorForState(ControlState state) const;

    // For the current state (attributed title's characters when only that is set).
    std::optional<std::string> currentTitle() const;
    std::optional<Image> currentImage() const;
    std::optional<Image> currentBackgroundImage() const;
    Color currentTitleColor() const;

    // The title label's font and line settings (its text follows the current title).
    Label& titleLabel() { return *titleLabel_; }
    const Label& titleLabel() const { return *titleLabel_; }
    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets e) { contentInsets_ = e; }
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets e) { titleInsets_ = e; }
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets e) { imageInsets_ = e; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    Size sizeThatFits(Size size) const override;
    void describeProperties(std::vector<std::string>& out) const override;
    std::optional<std::string> displayText() const override { return currentTitle(); }

private:
    template <class T>
    static std::optional<T> lookup(const std::map<unsigned, T>& m, ControlState s);
    Type type_ = Type::Custom;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, AttributedString> attributedTitles_;
    std::map<unsigned, Image> images_, backgroundImages_;
    std::map<unsigned, Color> titleColors_;
    std::shared_ptr<Label> titleLabel_ = Label::create();
    EdgeInsets contentInsets_, titleInsets_, imageInsets_;
};

}  // namespace platform::ui
