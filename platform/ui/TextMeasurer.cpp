#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/Testing.h"
#include "platform/ui/Utf16.h"

namespace platform::ui {

namespace {
std::mutex gMutex;
std::shared_ptr<const TextMeasurer> gCurrent;

std::shared_ptr<const TextMeasurer> defaultMeasurer() {
    static const auto m = std::make_shared<const TextMeasurer>();
    return m;
}
}  // namespace

Size TextMeasurer::measure(std::string_view text, const Font& font, double maxWidth, int numberOfLines) const {
    if (text.empty()) return {0, 0};
    std::size_t perLine = maxWidth > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(maxWidth / kCharacterWidth)) : 0;
    std::size_t lines = 0, widest = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::size_t n = utf16::codePoints(line).size();
        std::size_t wrapped = perLine == 0 || n == 0 ? 1 : (n + perLine - 1) / perLine;
        lines += wrapped;
        widest = std::max(widest, perLine == 0 ? n : std::min(n, perLine));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (numberOfLines > 0) lines = std::min<std::size_t>(lines, static_cast<std::size_t>(numberOfLines));
    return {static_cast<double>(widest) * kCharacterWidth, std::ceil(static_cast<double>(lines) * font.lineHeight())};
}

std::shared_ptr<const TextMeasurer> TextMeasurer::current() {
    std::lock_guard lock(gMutex);
    if (!gCurrent) {
        gCurrent = defaultMeasurer();
        testing::addResetHook("ui.TextMeasurer", [] {
            std::lock_guard l(gMutex);
            gCurrent = defaultMeasurer();
        });
    }
    return gCurrent;
}

void TextMeasurer::setCurrent(std::shared_ptr<const TextMeasurer> measurer) {
    current();
    std::lock_guard lock(gMutex);
    gCurrent = measurer ? std::move(measurer) : defaultMeasurer();
}

}  // namespace platform::ui
