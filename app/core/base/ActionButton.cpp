#include "app/core/base/ActionButton.h"

#include "app/core/base/Common.h"
#include "platform/ui/Label.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<ActionButton> ActionButton::create(ui::Rect frame) {
    auto button = std::make_shared<ActionButton>(frame);
    button->commonInit();
    return button;
}

void ActionButton::commonInit() {
    setTitleColor(ui::Color::white(1.0), ui::ControlState::Normal);
    setCornerRadius(5);
    titleLabel().setFont(ui::Font::named("Helvetica-CondensedBold", Common::scaledSize(18)));
    setBackgroundColor(ui::Color::rgb255(237, 27, 36));
    titleLabel().setAdjustsFontSizeToFitWidth(true);
    titleLabel().setNumberOfLines(1);
    titleLabel().setLineBreakMode(ui::LineBreakMode::ByClipping);
}

}  // namespace corvanta
