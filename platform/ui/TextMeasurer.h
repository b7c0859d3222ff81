#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

// Measures text for sizeThatFits and friends. Nothing is drawn, so the default is a fixed
// metric: every character (code point) is 8 points wide at any font, a line is the font size
// times 1.2 high, "\n" breaks a line and a positive width wraps at whole characters.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // `maxWidth` <= 0 means unbounded; `numberOfLines` 0 means any number.
    virtual Size measure(std::string_view text, const Font& font, double maxWidth, int numberOfLines) const;

    static constexpr double kCharacterWidth = 8.0;

    // The process-wide measurer (the default one until set; reset between tests).
    static std::shared_ptr<const TextMeasurer> current();
    static void setCurrent(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace platform::ui
