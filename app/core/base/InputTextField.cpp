#include "app/core/base/InputTextField.h"

#include "app/core/base/Common.h"
#include "platform/ui/Color.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<InputTextField> InputTextField::create(ui::Rect frame) {
    auto field = std::make_shared<InputTextField>(frame);
    field->commonInit();
    return field;
}

InputTextField::InputTextField(ui::Rect frame) : ui::TextField(frame) {}

void InputTextField::commonInit() {
    setLeftView(ui::View::create({0, 0, 7, 5}));
    setLeftViewMode(ViewMode::Always);
    setRightViewMode(ViewMode::Always);
    setFont(ui::Font::named("HelveticaNeueLTCom-Roman", Common::scaledSize(16)));
    setBackgroundColor(ui::Color::clear());
    setTextColor(ui::Color::black());
    setCornerRadius(5);
    setBorderColor(ui::Color::rgb255(207, 11, 42));
    setKeyboardType(ui::KeyboardType::ASCIICapable);
    setClearButtonMode(ViewMode::Always);
}

void InputTextField::setEditable(bool editable) {
    setEnabled(editable);
    setClearButtonMode(editable ? ViewMode::Always : ViewMode::Never);
    setBorderColor(editable ? ui::Color::rgb255(207, 11, 42) : ui::Color::clear());
}

}  // namespace corvanta
