#include "platform/ui/Label.h"

#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

std::shared_ptr<Label> Label::create(Rect frame) { return std::make_shared<Label>(frame); }

void Label::setText(std::string text) {
    text_ = std::move(text);
    attributed_.reset();
    setNeedsLayout();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    text_ = text ? text->string() : std::string();
    attributed_ = std::move(text);
    setNeedsLayout();
}

Size Label::sizeThatFits(Size size) const {
    return TextMeasurer::current()->measure(text_, font_, size.width, lines_);
}

Size Label::intrinsicContentSize() const {
    return TextMeasurer::current()->measure(text_, font_, lines_ == 1 ? 0 : preferredMaxWidth_, lines_);
}

void Label::describeProperties(std::vector<std::string>& out) const {
    out.push_back("text=" + quoteText(text_));
    if (attributed_ && attributed_->runs().size() > 1) out.push_back("runs=" + attributed_->description());
    View::describeProperties(out);
}

std::string quoteText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out + "\"";
}

}  // namespace platform::ui
