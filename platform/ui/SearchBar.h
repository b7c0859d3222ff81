#pragma once

#include <memory>
#include <string>

#include "platform/ui/Utf16.h"
#include "platform/ui/View.h"

namespace platform::ui {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual bool shouldChangeTextIn(SearchBar&, TextRange, const std::string&) { return true; }
    virtual void textDidChange(SearchBar&, const std::string& /*searchText*/) {}
    virtual void searchButtonClicked(SearchBar&) {}
    virtual void cancelButtonClicked(SearchBar&) {}
};

// A search field with an optional cancel button. setText() tells nobody; typing, clearing and
// the buttons go through the delegate as a person's edits do.
class SearchBar : public View {
public:
    static std::shared_ptr<SearchBar> create(Rect frame = {});
    using View::View;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { placeholder_ = std::move(p); }
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool s, bool /*animated*/ = false) { showsCancel_ = s; }
    const std::optional<Color>& barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = std::move(c); }
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> d) { delegate_ = std::move(d); }
    bool isEditing() const { return editing_; }

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Types one piece of text at the end (asks shouldChangeTextIn, then textDidChange).
    bool insertText(const std::string& text);
    // The clear button: empties the text and tells textDidChange with ""; refused (no button)
    // when the text is already empty.
    bool clearText();
    // The keyboard's search key; refused when not editing.
    bool clickSearchButton();
    // Refused when the cancel button is not shown.
    bool clickCancelButton();

    void describeProperties(std::vector<std::string>& out) const override;
    std::optional<std::string> displayText() const override { return text_; }
    bool isInteractiveElement() const override { return true; }
    bool performTap() override { return becomeFirstResponder(); }

protected:
    void resignWithoutAsking() override;

private:
    std::string text_, placeholder_;
    bool showsCancel_ = false, editing_ = false;
    std::optional<Color> barTint_;
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace platform::ui
