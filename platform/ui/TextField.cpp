#include "platform/ui/TextField.h"

#include "platform/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

namespace {
void postNotification(TextField& field, const char* name) {
    NotificationCenter::defaultCenter().post(name, field.shared_from_this());
}
}  // namespace

std::shared_ptr<TextField> TextField::create(Rect frame) { return std::make_shared<TextField>(frame); }

void TextField::setText(std::string text) {
    text_ = std::move(text);
    attributedText_.reset();
}

void TextField::setAttributedText(std::optional<AttributedString> text) {
    text_ = text ? text->string() : std::string();
    attributedText_ = std::move(text);
}

void TextField::setPlaceholder(std::string p) {
    placeholder_ = std::move(p);
    attributedPlaceholder_.reset();
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> p) {
    placeholder_ = p ? p->string() : std::string();
    attributedPlaceholder_ = std::move(p);
}

bool TextField::becomeFirstResponder() {
    if (editing_) return true;
    if (!canBecomeFirstResponder() || !window()) return false;
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*self)) return false;
    Keyboard::Switch keyboard(*self);
    if (!View::becomeFirstResponder()) return false;
    editing_ = true;
    if (clearsOnBegin_) text_.clear();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*self);
    sendActions(ControlEvent::EditingDidBegin);
    postNotification(*self, "UITextFieldTextDidBeginEditingNotification");
    keyboard.began();
    return true;
}

bool TextField::resignFirstResponder() {
    if (!editing_) return View::resignFirstResponder();
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*self)) return false;
    endEditingNow();
    return true;
}

void TextField::resignWithoutAsking() {
    if (editing_)
        endEditingNow();
    else
        View::resignWithoutAsking();
}

void TextField::endEditingNow() {
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    View::resignWithoutAsking();
    editing_ = false;
    if (auto d = delegate()) d->textFieldDidEndEditing(*self);
    sendActions(ControlEvent::EditingDidEnd);
    postNotification(*self, "UITextFieldTextDidEndEditingNotification");
    Keyboard::ended(*self);
}

void TextField::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (!enabled && editing_) endEditingNow();
}

bool TextField::insertText(const std::string& text) {
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    TextRange range{utf16::length(text_), 0};
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*self, range, text)) return false;
    text_ += text;
    attributedText_.reset();
    sendActions(ControlEvent::EditingChanged);
    postNotification(*self, "UITextFieldTextDidChangeNotification");
    return true;
}

bool TextField::deleteBackward() {
    if (text_.empty()) return false;
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    // A backspace takes the whole last character, as the keyboard does.
    auto characters = utf16::graphemes(text_);
    std::size_t last = utf16::length(characters.back());
    TextRange range{utf16::length(text_) - last, last};
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*self, range, "")) return false;
    text_.resize(text_.size() - characters.back().size());
    attributedText_.reset();
    sendActions(ControlEvent::EditingChanged);
    postNotification(*self, "UITextFieldTextDidChangeNotification");
    return true;
}

bool TextField::clearText() {
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    if (auto d = delegate(); d && !d->textFieldShouldClear(*self)) return false;
    text_.clear();
    attributedText_.reset();
    sendActions(ControlEvent::EditingChanged);
    return true;
}

bool TextField::pressReturn() {
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*self)) return false;
    sendActions(ControlEvent::EditingDidEndOnExit);
    return true;
}

Size TextField::sizeThatFits(Size) const {
    Size s = TextMeasurer::current()->measure(text_.empty() ? placeholder_ : text_, font_, 0, 1);
    return {s.width, std::max(s.height, font_.lineHeight())};
}

void TextField::describeProperties(std::vector<std::string>& out) const {
    out.push_back("text=" + (secure_ ? quoteText(std::string(utf16::codePoints(text_).size(), '*')) : quoteText(text_)));
    if (!placeholder_.empty()) out.push_back("placeholder=" + quoteText(placeholder_));
    if (secure_) out.push_back("secure");
    if (editing_) out.push_back("editing");
    Control::describeProperties(out);
}

}  // namespace platform::ui
