#include "app/core/base/ContentCell.h"

#include "app/core/base/Common.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace corvanta {

namespace ui = platform::ui;

void ContentCell::registerNib() {
    ui::Nib::registerNib(kNibName, [](ui::NibBuilder& b) {
        auto cell = std::make_shared<ContentCell>();
        auto label = b.outlet("lblText", ui::Label::create({15, 0, 300, 44}));
        cell->contentView()->addSubview(label);
        cell->lblText_ = label;
        return std::vector<std::shared_ptr<ui::View>>{cell};
    });
}

std::shared_ptr<ContentCell> ContentCell::fromNib() {
    const auto contents = ui::Nib::named(kNibName).instantiate();
    return contents.topLevel.empty() ? nullptr : std::dynamic_pointer_cast<ContentCell>(contents.topLevel.front());
}

void ContentCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    setBackgroundColor(ui::Color::clear());
    if (auto label = lblText()) {
        label->setFont(ui::Font::named("HelveticaNeueLTCom-Roman", Common::scaledSize(14)));
        label->setNumberOfLines(0);
    }
}

void ContentCell::displayContent(const std::string& text) {
    if (auto label = lblText()) label->setText(text);
}

void ContentCell::displayAttributedContent(const ui::AttributedString& text) {
    if (auto label = lblText()) label->setAttributedText(text);
}

}  // namespace corvanta
