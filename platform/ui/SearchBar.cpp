#include "platform/ui/SearchBar.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<SearchBar> SearchBar::create(Rect frame) { return std::make_shared<SearchBar>(frame); }

bool SearchBar::becomeFirstResponder() {
    if (editing_) return true;
    if (!window()) return false;
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    if (auto d = delegate(); d && !d->searchBarShouldBeginEditing(*self)) return false;
    Keyboard::Switch keyboard(*self);
    if (!View::becomeFirstResponder()) return false;
    editing_ = true;
    if (auto d = delegate()) d->searchBarTextDidBeginEditing(*self);
    keyboard.began();
    return true;
}

bool SearchBar::resignFirstResponder() {
    if (!editing_) return View::resignFirstResponder();
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    if (auto d = delegate(); d && !d->searchBarShouldEndEditing(*self)) return false;
    resignWithoutAsking();
    return true;
}

void SearchBar::resignWithoutAsking() {
    View::resignWithoutAsking();
    if (!editing_) return;
    editing_ = false;
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    if (auto d = delegate()) d->searchBarTextDidEndEditing(*self);
    Keyboard::ended(*self);
}

bool SearchBar::insertText(const std::string& text) {
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    if (auto d = delegate(); d && !d->shouldChangeTextIn(*self, {utf16::length(text_), 0}, text)) return false;
    text_ += text;
    if (auto d = delegate()) d->textDidChange(*self, text_);
    return true;
}

bool SearchBar::clearText() {
    // The clear button shows only while there is text.
    if (text_.empty()) return false;
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    text_.clear();
    if (auto d = delegate()) d->textDidChange(*self, text_);
    return true;
}

bool SearchBar::clickSearchButton() {
    if (!editing_) return false;
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    if (auto d = delegate()) d->searchButtonClicked(*self);
    return true;
}

bool SearchBar::clickCancelButton() {
    if (!showsCancel_) return false;
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    if (auto d = delegate()) d->cancelButtonClicked(*self);
    return true;
}

void SearchBar::describeProperties(std::vector<std::string>& out) const {
    out.push_back("text=" + quoteText(text_));
    if (!placeholder_.empty()) out.push_back("placeholder=" + quoteText(placeholder_));
    if (showsCancel_) out.push_back("cancel");
    View::describeProperties(out);
}

}  // namespace platform::ui
