#include "app/core/support/ErrorTypeCell.h"

#include "app/core/base/Common.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace corvanta {

namespace ui = platform::ui;

ErrorTypeCell::ErrorTypeCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void ErrorTypeCell::build() {
    auto content = contentView();
    auto button = ui::Button::create(ui::Button::Type::Custom, {8, 7, 30, 30});
    button->setImage(ui::Image::named("radio_unselected.png"));
    button->setUserInteractionEnabled(false);
    button->setAccessibilityIdentifier("btnSelectUnselect");
    auto label = ui::Label::create({46, 0, 300, 44});
    label->setAccessibilityIdentifier("lblErrorType");
    label->setNumberOfLines(0);
    content->addSubview(button);
    content->addSubview(label);
    btnSelectUnselect_ = button;
    lblErrorType_ = label;
}

void ErrorTypeCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    if (!lblErrorType_.lock()) build();
    lblErrorType()->setFont(ui::Font::named("HelveticaNeueLTStd-Md", Common::scaledSize(14)));
}

}  // namespace corvanta
