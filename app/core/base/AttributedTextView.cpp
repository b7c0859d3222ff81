#include "app/core/base/AttributedTextView.h"

#include "app/core/base/Common.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<AttributedTextView> AttributedTextView::create(ui::Rect frame) {
    auto view = std::make_shared<AttributedTextView>(frame);
    view->setup();
    return view;
}

void AttributedTextView::setup() {
    setFont(ui::Font::named("HelveticaNeueLTCom-Roman", Common::scaledSize(12)));
    setEditable(false);
    setSelectable(false);
    setUserInteractionEnabled(false);
    setBackgroundColor(ui::Color::clear());
}

}  // namespace corvanta
