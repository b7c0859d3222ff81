#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Text.h"

namespace text_test {

using platform::text::findIgnoringCase;
using platform::text::Utf16Range;

// Ranges are in UTF-16 units of the searched text, so a match after a character outside the
// basic plane starts two units later, and only the first occurrence counts.
TEST(TextFindIgnoringCase, FindsTheFirstMatchAcrossScriptsInUtf16Units) {
    struct Case {
        const char* name;
        std::string haystack;
        std::string needle;
        std::optional<Utf16Range> expected;
    };
    const std::vector<Case> cases = {
        {"ascii, first of two", "Order ORDER", "order", Utf16Range{0, 5}},
        {"capitals in the needle", "total hours", "HOURS", Utf16Range{6, 5}},
        {"umlaut", "Bestätigung ÄRGER", "ärger", Utf16Range{12, 5}},
        {"accented capital in the text", "ÉTÉ été", "été", Utf16Range{0, 3}},
        {"greek final sigma", "ΟΔΟΣ", "οδος", Utf16Range{0, 4}},
        {"cyrillic", "Заказ ЗАКАЗ", "заказ", Utf16Range{0, 5}},
        {"after a character outside the basic plane", "😀 Hours", "hours", Utf16Range{3, 5}},
        {"accents are not folded", "resume", "résumé", std::nullopt},
        {"absent", "abc", "zz", std::nullopt},
        {"empty needle", "abc", "", std::nullopt},
        {"empty text", "", "a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findIgnoringCase(c.haystack, c.needle), c.expected);
    }
}

}  // namespace text_test
