#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {

// Attributes of a run of text. Unset members are absent, so runs merge and compare exactly.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<int> underlineStyle;      // the phone's underline style values (1 = single)
    std::optional<int> strikethroughStyle;
    std::optional<std::string> link;
    std::optional<double> kern;
    std::optional<int> alignment;           // paragraph alignment (TextAlignment values)

    // Members set in `other` replace ours.
    void merge(const TextAttributes& other);
    bool empty() const { return *this == TextAttributes{}; }
    // "font=... color=... underline=1 link=..." for descriptions.
    std::string description() const;
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

// Text with attributed runs. Ranges are in UTF-16 code units, as on the phone.
class AttributedString {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedString() = default;
    AttributedString(std::string text, TextAttributes attributes = {});

    const std::string& string() const { return text_; }
    std::size_t length() const;
    // Runs covering the whole text in order; neighbours with equal attributes are merged.
    const std::vector<Run>& runs() const { return runs_; }
    TextAttributes attributesAt(std::size_t index) const;
    // Run texts with their attributes, for descriptions.
    std::string description() const;

    void append(const AttributedString& other);
    void append(const std::string& text, TextAttributes attributes = {});
    // Merges `attributes` into the range (clamped to the text).
    void addAttributes(const TextAttributes& attributes, TextRange range);
    // Replaces the attributes of the range.
    void setAttributes(const TextAttributes& attributes, TextRange range);

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

private:
    template <class F>
    void apply(TextRange range, F change);
    void normalise();
    std::string text_;
    std::vector<Run> runs_;
};

}  // namespace platform::ui
