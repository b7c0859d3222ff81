#include "platform/ui/AttributedString.h"

#include <algorithm>
#include <cstdio>

namespace platform::ui {

void TextAttributes::merge(const TextAttributes& o) {
    if (o.font) font = o.font;
    if (o.foregroundColor) foregroundColor = o.foregroundColor;
    if (o.backgroundColor) backgroundColor = o.backgroundColor;
    if (o.underlineStyle) underlineStyle = o.underlineStyle;
    if (o.strikethroughStyle) strikethroughStyle = o.strikethroughStyle;
    if (o.link) link = o.link;
    if (o.kern) kern = o.kern;
    if (o.alignment) alignment = o.alignment;
}

std::string TextAttributes::description() const {
    std::string out;
    auto add = [&](const std::string& s) {
        if (!out.empty()) out += ' ';
        out += s;
    };
    if (font) add("font=\"" + font->description() + "\"");
    if (foregroundColor) add("color=" + foregroundColor->description());
    if (backgroundColor) add("background=" + backgroundColor->description());
    if (underlineStyle) add("underline=" + std::to_string(*underlineStyle));
    if (strikethroughStyle) add("strikethrough=" + std::to_string(*strikethroughStyle));
    if (link) add("link=" + *link);
    if (kern) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", *kern);
        add(std::string("kern=") + buf);
    }
    if (alignment) add("alignment=" + std::to_string(*alignment));
    return out;
}

AttributedString::AttributedString(std::string text, TextAttributes attributes) : text_(std::move(text)) {
    std::size_t n = utf16::length(text_);
    if (n > 0) runs_.push_back({{0, n}, std::move(attributes)});
}

std::size_t AttributedString::length() const { return runs_.empty() ? 0 : runs_.back().range.location + runs_.back().range.length; }

TextAttributes AttributedString::attributesAt(std::size_t index) const {
    for (const auto& r : runs_)
        if (index >= r.range.location && index < r.range.location + r.range.length) return r.attributes;
    return {};
}

std::string AttributedString::description() const {
    std::string out;
    for (const auto& r : runs_) {
        if (!out.empty()) out += ' ';
        out += "[\"" + utf16::substring(text_, r.range) + "\"";
        auto a = r.attributes.description();
        if (!a.empty()) out += ' ' + a;
        out += ']';
    }
    return out;
}

void AttributedString::append(const AttributedString& other) {
    std::size_t base = length();
    text_ += other.text_;
    for (auto r : other.runs_) {
        r.range.location += base;
        runs_.push_back(std::move(r));
    }
    normalise();
}

void AttributedString::append(const std::string& text, TextAttributes attributes) {
    append(AttributedString(text, std::move(attributes)));
}

template <class F>
void AttributedString::apply(TextRange range, F change) {
    std::size_t total = length();
    std::size_t from = std::min(range.location, total);
    std::size_t to = std::min(total, from + range.length);
    if (from >= to) return;
    std::vector<Run> out;
    for (const auto& r : runs_) {
        std::size_t a = r.range.location, b = a + r.range.length;
        if (b <= from || a >= to) {
            out.push_back(r);
            continue;
        }
        if (a < from) out.push_back({{a, from - a}, r.attributes});
        std::size_t s = std::max(a, from), e = std::min(b, to);
        Run mid{{s, e - s}, r.attributes};
        change(mid.attributes);
        out.push_back(mid);
        if (b > to) out.push_back({{to, b - to}, r.attributes});
    }
    runs_ = std::move(out);
    normalise();
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    apply(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    apply(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::normalise() {
    std::vector<Run> out;
    for (auto& r : runs_) {
        if (r.range.length == 0) continue;
        if (!out.empty() && out.back().attributes == r.attributes) {
            out.back().range.length += r.range.length;
        } else {
            out.push_back(std::move(r));
        }
    }
    runs_ = std::move(out);
}

}  // namespace platform::ui
