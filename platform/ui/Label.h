#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace platform::ui {

// A label. Setting the text drops the attributed text; setting attributed text sets the text
// to its characters.
class Label : public View {
public:
    static std::shared_ptr<Label> create(Rect frame = {});
    Label() { setUserInteractionEnabled(false); }
    explicit Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = std::move(color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n) { lines_ = n; }
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode m) { lineBreak_ = m; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFont_; }
    void setAdjustsFontSizeToFitWidth(bool v) { adjustsFont_ = v; }
    double minimumScaleFactor() const { return minimumScale_; }
    void setMinimumScaleFactor(double v) { minimumScale_ = v; }
    double preferredMaxLayoutWidth() const { return preferredMaxWidth_; }
    void setPreferredMaxLayoutWidth(double w) { preferredMaxWidth_ = w; }

    // Through the current TextMeasurer; a width of 0 means unbounded.
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void describeProperties(std::vector<std::string>& out) const override;
    std::optional<std::string> displayText() const override { return text_; }

protected:
    bool interactiveByDefault() const override { return false; }

private:
    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    int lines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::ByTruncatingTail;
    bool adjustsFont_ = false;
    double minimumScale_ = 0;
    double preferredMaxWidth_ = 0;
};

// Quotes a text for descriptions: "..." with \n, \" and \\ escaped.
std::string quoteText(const std::string& text);

}  // namespace platform::ui
