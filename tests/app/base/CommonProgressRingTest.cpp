#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ProgressRing.h"
#include "tests/support/TestCase.h"

namespace common_progress_ring_test {

using corvanta::Common;
namespace ui = platform::ui;

class CommonProgressRing : public platform::testing::TestCase {};

TEST_F(CommonProgressRing, RingIsStyledAndShowsTheGivenPercentage) {
    auto ring = ui::ProgressRing::create({0, 0, 40, 40});
    Common::updateProgressBarProperties(ring, 45);

    EXPECT_EQ(ring->trackColor(), ui::Color::rgb255(210, 211, 212));
    EXPECT_EQ(ring->progressColor(), ui::Color::rgb255(109, 147, 70));
    EXPECT_DOUBLE_EQ(ring->lineWidth(), 2);
    EXPECT_DOUBLE_EQ(ring->startAngle(), -90);
    EXPECT_DOUBLE_EQ(ring->value() / ring->maxValue(), 0.45);
    EXPECT_EQ(ring->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(ring->tag(), Common::kProgressTag);
    EXPECT_DOUBLE_EQ(ring->centerTextSpacing(), 5);
    EXPECT_EQ(ring->centerTextBackgroundColor(), ui::Color::clear());
    EXPECT_EQ(ring->centerTextFont(), ui::Font::named("HelveticaNeueLTCom-Roman", Common::scaledSize(10)));
    EXPECT_EQ(ring->centerTextColor(), ui::Color::black());
    EXPECT_EQ(ring->centerText(), "45%");

    // The text stays what the screen gave, whatever value the ring moves to later.
    ring->setValue(0.9);
    EXPECT_EQ(ring->centerText(), "45%");

    // Without a maker the ring shows its own rounded share.
    auto plain = ui::ProgressRing::create();
    plain->setMaxValue(8);
    plain->setValue(3);
    EXPECT_EQ(plain->centerText(), "38%");
}

// Letters beyond ASCII match in either case, and the styled range is counted in UTF-16.
TEST_F(CommonProgressRing, StyledTextMatchesUnicodeCaseInsensitively) {
    const ui::Font bold = ui::Font::named("Helvetica-CondensedBold", 16);
    struct Case {
        const char* name;
        std::string text;
        std::string part;
        std::size_t location, length;
    };
    const std::vector<Case> cases = {
        {"capital umlaut", "Status: ÄNDERUNG", "änderung", 8, 8},
        {"greek", "ΏΡΕΣ ώρες", "ώρες", 0, 4},
        {"after an emoji", "👍 Stunden", "STUNDEN", 3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::AttributedString text(c.text);
        Common::setFontColorForText(c.part, bold, ui::Color::red(), text);
        EXPECT_EQ(text.attributesAt(c.location).font, bold);
        EXPECT_EQ(text.attributesAt(c.location + c.length - 1).foregroundColor, ui::Color::red());
        if (c.location > 0) {
            EXPECT_EQ(text.attributesAt(c.location - 1).font, std::nullopt);
        }
        if (c.location + c.length < text.length()) {
            EXPECT_EQ(text.attributesAt(c.location + c.length).font, std::nullopt);
        }
    }
}

}  // namespace common_progress_ring_test
