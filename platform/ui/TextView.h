#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, TextRange, const std::string&) { return true; }
    virtual void textViewDidChange(TextView&) {}
};

// A multi-line text view with a placeholder shown while it is empty.
class TextView : public ScrollView {
public:
    static std::shared_ptr<TextView> create(Rect frame = {});
    using ScrollView::ScrollView;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { placeholder_ = std::move(p); }
    const Font& font() const { return font_; }
    void setFont(Font f) { font_ = std::move(f); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color c) { textColor_ = std::move(c); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    bool isEditable() const { return editable_; }
    void setEditable(bool e);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    std::shared_ptr<View> inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { inputAccessoryView_ = std::move(v); }
    bool isEditing() const { return editing_; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> d) { delegate_ = std::move(d); }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Types text at the end: asks shouldChangeTextInRange, inserts, tells textViewDidChange.
    bool insertText(const std::string& text);
    bool deleteBackward();

    void describeProperties(std::vector<std::string>& out) const override;
    std::optional<std::string> displayText() const override { return text_; }
    bool isInteractiveElement() const override { return editable_; }
    bool performTap() override { return becomeFirstResponder(); }

protected:
    void resignWithoutAsking() override;

private:
    bool change(TextRange range, const std::string& replacement);
    void endEditingNow();
    std::string text_;
    std::optional<AttributedString> attributedText_;
    std::string placeholder_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    bool editable_ = true, selectable_ = true, editing_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::shared_ptr<View> inputAccessoryView_;
    std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace platform::ui
