#include "platform/ui/TextView.h"

#include "platform/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<TextView> TextView::create(Rect frame) { return std::make_shared<TextView>(frame); }

void TextView::setText(std::string text) {
    text_ = std::move(text);
    attributedText_.reset();
}

void TextView::setAttributedText(std::optional<AttributedString> text) {
    text_ = text ? text->string() : std::string();
    attributedText_ = std::move(text);
}

void TextView::setEditable(bool e) {
    editable_ = e;
    if (!e && editing_) endEditingNow();
}

bool TextView::becomeFirstResponder() {
    if (editing_) return true;
    if (!canBecomeFirstResponder() || !window()) return false;
    auto self = std::static_pointer_cast<TextView>(shared_from_this());
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*self)) return false;
    Keyboard::Switch keyboard(*self);
    if (!View::becomeFirstResponder()) return false;
    editing_ = true;
    if (auto d = delegate()) d->textViewDidBeginEditing(*self);
    NotificationCenter::defaultCenter().post("UITextViewTextDidBeginEditingNotification", self);
    keyboard.began();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!editing_) return View::resignFirstResponder();
    auto self = std::static_pointer_cast<TextView>(shared_from_this());
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*self)) return false;
    endEditingNow();
    return true;
}

void TextView::resignWithoutAsking() {
    if (editing_)
        endEditingNow();
    else
        View::resignWithoutAsking();
}

void TextView::endEditingNow() {
    auto self = std::static_pointer_cast<TextView>(shared_from_this());
    View::resignWithoutAsking();
    editing_ = false;
    if (auto d = delegate()) d->textViewDidEndEditing(*self);
    NotificationCenter::defaultCenter().post("UITextViewTextDidEndEditingNotification", self);
    Keyboard::ended(*self);
}

bool TextView::change(TextRange range, const std::string& replacement) {
    auto self = std::static_pointer_cast<TextView>(shared_from_this());
    if (auto d = delegate(); d && !d->shouldChangeTextInRange(*self, range, replacement)) return false;
    text_ = utf16::replace(text_, range, replacement);
    attributedText_.reset();
    if (auto d = delegate()) d->textViewDidChange(*self);
    NotificationCenter::defaultCenter().post("UITextViewTextDidChangeNotification", self);
    return true;
}

bool TextView::insertText(const std::string& text) { return change({utf16::length(text_), 0}, text); }

bool TextView::deleteBackward() {
    if (text_.empty()) return false;
    // A backspace takes the whole last character, as the keyboard does.
    auto characters = utf16::graphemes(text_);
    std::size_t last = utf16::length(characters.back());
    return change({utf16::length(text_) - last, last}, "");
}

void TextView::describeProperties(std::vector<std::string>& out) const {
    out.push_back("text=" + quoteText(text_));
    if (text_.empty() && !placeholder_.empty()) out.push_back("placeholder=" + quoteText(placeholder_));
    if (!editable_) out.push_back("readonly");
    if (editing_) out.push_back("editing");
    ScrollView::describeProperties(out);
}

}  // namespace platform::ui
