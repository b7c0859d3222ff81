#include "app/core/base/CheckBoxButton.h"

#include "app/core/base/Common.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<CheckBoxButton> CheckBoxButton::create(ui::Rect frame) { return create(frame, 0); }

std::shared_ptr<CheckBoxButton> CheckBoxButton::create(ui::Rect frame, unsigned type) {
    auto button = std::make_shared<CheckBoxButton>(frame);
    button->commonInit(type);
    return button;
}

void CheckBoxButton::commonInit(unsigned type) {
    const double spacing = static_cast<float>(Common::scaledSize(5));
    setTitleColor(ui::Color::black(), ui::ControlState::Normal);
    setTitleColor(ui::Color::black(), ui::ControlState::Selected);
    titleLabel().setFont(ui::Font::named("HelveticaNeueLTCom-Roman", Common::scaledSize(16)));
    const bool radio = type == kRadio;
    setImage(ui::Image::named(radio ? "radio_unselected" : "checkbox_unselected"), ui::ControlState::Normal);
    setImage(ui::Image::named(radio ? "radio_selected" : "checkbox_selected"), ui::ControlState::Selected);
    setImageEdgeInsets({0, -spacing / 2, 0, 0});
    setTitleEdgeInsets({0, spacing / 2, 0, -spacing / 2});
    setContentEdgeInsets({0, spacing / 2, 0, spacing / 2});
    setBackgroundColor(ui::Color::clear());
}

}  // namespace corvanta
