#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {

class TextField;

// The phone's keyboard values.
enum class KeyboardType {
    Default = 0, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress,
    DecimalPad, Twitter, WebSearch, ASCIICapableNumberPad
};
enum class ReturnKeyType { Default = 0, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall, Continue };
enum class AutocapitalizationType { None = 0, Words, Sentences, AllCharacters };
enum class AutocorrectionType { Default = 0, No, Yes };

// Optional methods with the phone's defaults: should-methods answer true, the rest do nothing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // `range` is in UTF-16 code units of the current text.
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string&) { return true; }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// A one-line text field. Editing goes through the delegate and sends the editing events;
// setText() is a plain assignment that asks and sends nothing, as on the phone.
class TextField : public Control {
public:
    enum class BorderStyle { None = 0, Line, Bezel, RoundedRect };
    enum class ViewMode { Never = 0, WhileEditing, UnlessEditing, Always };

    static std::shared_ptr<TextField> create(Rect frame = {});
    using Control::Control;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p);
    const std::optional<AttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<AttributedString> p);
    const Font& font() const { return font_; }
    void setFont(Font f) { font_ = std::move(f); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color c) { textColor_ = std::move(c); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b) { borderStyle_ = b; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    AutocapitalizationType autocapitalizationType() const { return autocap_; }
    void setAutocapitalizationType(AutocapitalizationType a) { autocap_ = a; }
    AutocorrectionType autocorrectionType() const { return autocorrect_; }
    void setAutocorrectionType(AutocorrectionType a) { autocorrect_ = a; }
    ViewMode clearButtonMode() const { return clearMode_; }
    void setClearButtonMode(ViewMode m) { clearMode_ = m; }
    bool clearsOnBeginEditing() const { return clearsOnBegin_; }
    void setClearsOnBeginEditing(bool c) { clearsOnBegin_ = c; }

    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> v) { leftView_ = std::move(v); }
    ViewMode leftViewMode() const { return leftMode_; }
    void setLeftViewMode(ViewMode m) { leftMode_ = m; }
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> v) { rightView_ = std::move(v); }
    ViewMode rightViewMode() const { return rightMode_; }
    void setRightViewMode(ViewMode m) { rightMode_ = m; }
    // Replaces the keyboard (a picker) and the bar above it.
    std::shared_ptr<View> inputView() const { return inputView_; }
    void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
    std::shared_ptr<View> inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { inputAccessoryView_ = std::move(v); }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }
    bool isEditing() const { return editing_; }

    // Editing as a person does it. Each answers whether it took effect.
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Types one piece of text at the end of the text: asks shouldChangeCharactersInRange with
    // the insertion range, then inserts and sends EditingChanged.
    bool insertText(const std::string& text);
    // Deletes the last character (a backspace).
    bool deleteBackward();
    // The clear button: asks textFieldShouldClear, then empties and sends EditingChanged.
    bool clearText();
    // The return key: asks textFieldShouldReturn; when true sends EditingDidEndOnExit.
    bool pressReturn();

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    void setEnabled(bool enabled) override;
    Size sizeThatFits(Size size) const override;
    void describeProperties(std::vector<std::string>& out) const override;
    std::optional<std::string> displayText() const override { return text_; }
    // A tap starts editing.
    bool performTap() override { return becomeFirstResponder(); }

protected:
    void resignWithoutAsking() override;

private:
    void endEditingNow();
    std::string text_;
    std::optional<AttributedString> attributedText_;
    std::string placeholder_;
    std::optional<AttributedString> attributedPlaceholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    BorderStyle borderStyle_ = BorderStyle::None;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    AutocapitalizationType autocap_ = AutocapitalizationType::Sentences;
    AutocorrectionType autocorrect_ = AutocorrectionType::Default;
    ViewMode clearMode_ = ViewMode::Never;
    bool clearsOnBegin_ = false;
    std::shared_ptr<View> leftView_, rightView_, inputView_, inputAccessoryView_;
    ViewMode leftMode_ = ViewMode::Never, rightMode_ = ViewMode::Never;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
};

}  // namespace platform::ui
