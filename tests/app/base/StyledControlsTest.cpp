// The styled controls where a rule decides what shows: checkbox or radio images, the
// editable field's border and clear button, the refused edit actions, the chosen segment's
// title and the scaled title font.

#include <gtest/gtest.h>

#include <string>

#include "app/core/base/ActionButton.h"
#include "app/core/base/CheckBoxButton.h"
#include "app/core/base/ContentCell.h"
#include "app/core/base/DisableCopyPasteTextField.h"
#include "app/core/base/InputTextField.h"
#include "app/core/base/MySegmentControl.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestCase.h"

namespace styled_controls_test {

using namespace corvanta;
namespace ui = platform::ui;

class StyledControlsTest : public platform::testing::TestCase {
protected:
    static void useScreen(double width, ui::UserInterfaceIdiom idiom) {
        ui::DeviceTraits traits;
        traits.idiom = idiom;
        traits.bounds = {0, 0, width, 1000};
        ui::Screen::setTraits(traits);
    }
    static std::string imageName(const ui::Button& button) {
        const auto image = button.currentImage();
        return image ? image->name() : "";
    }
};

TEST_F(StyledControlsTest, CheckBoxImagesByKindAndState) {
    useScreen(375, ui::UserInterfaceIdiom::Phone);
    struct Case {
        const char* name;
        std::shared_ptr<CheckBoxButton> button;
        const char* unticked;
        const char* ticked;
    };
    auto fromLayout = std::make_shared<CheckBoxButton>();
    fromLayout->awakeFromNib();
    const Case cases[] = {
        {"layout", fromLayout, "checkbox_unselected", "checkbox_selected"},
        {"frame", CheckBoxButton::create({0, 0, 100, 30}), "checkbox_unselected", "checkbox_selected"},
        {"type 0", CheckBoxButton::create({0, 0, 100, 30}, 0), "checkbox_unselected", "checkbox_selected"},
        {"type 1", CheckBoxButton::create({0, 0, 100, 30}, 1), "radio_unselected", "radio_selected"},
        {"type 2", CheckBoxButton::create({0, 0, 100, 30}, 2), "checkbox_unselected", "checkbox_selected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageName(*c.button), c.unticked);
        EXPECT_EQ(c.button->currentTitleColor(), ui::Color::black());
        c.button->setSelected(true);
        EXPECT_EQ(imageName(*c.button), c.ticked);
        EXPECT_EQ(c.button->currentTitleColor(), ui::Color::black());
    }
}

TEST_F(StyledControlsTest, EditableFieldAndEditActions) {
    useScreen(375, ui::UserInterfaceIdiom::Phone);
    auto field = InputTextField::create({0, 0, 200, 40});
    field->setText("kept");
    field->setEditable(false);
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(field->clearButtonMode(), ui::TextField::ViewMode::Never);
    EXPECT_EQ(field->borderColor(), ui::Color::clear());
    field->setEditable(true);
    EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(field->clearButtonMode(), ui::TextField::ViewMode::Always);
    EXPECT_EQ(field->borderColor(), ui::Color::rgb255(207, 11, 42));

    auto numbers = DisableCopyPasteTextField::create();
    for (const char* refused : {"cut:", "copy:", "paste:", "select:", "selectAll:"}) {
        EXPECT_FALSE(numbers->canPerformAction(refused)) << refused;
    }
    EXPECT_TRUE(numbers->canPerformAction("replace:"));
    EXPECT_TRUE(numbers->canPerformAction("delete:"));
}

TEST_F(StyledControlsTest, SegmentTitleAndScaledFonts) {
    auto segments = MySegmentControl::create();
    segments->insertSegment("Photos", 0);
    segments->insertSegment("Videos", 1);
    EXPECT_FALSE(segments->selectedSegmentTitle());
    segments->setSelectedSegmentIndex(1);
    EXPECT_EQ(segments->selectedSegmentTitle(), "Videos");

    const std::tuple<double, ui::UserInterfaceIdiom, double> screens[] = {
        {375, ui::UserInterfaceIdiom::Phone, 18},
        {414, ui::UserInterfaceIdiom::Phone, 18 * 414.0 / 375},
        {768, ui::UserInterfaceIdiom::Pad, 18 + 1536.0 / 375},
    };
    for (const auto& [width, idiom, size] : screens) {
        SCOPED_TRACE(width);
        useScreen(width, idiom);
        EXPECT_DOUBLE_EQ(ActionButton::create()->titleLabel().font().pointSize(), size);
    }

    useScreen(375, ui::UserInterfaceIdiom::Phone);
    ContentCell::registerNib();
    auto cell = ContentCell::fromNib();
    ASSERT_TRUE(cell && cell->lblText());
    EXPECT_EQ(cell->lblText()->numberOfLines(), 0);
    cell->displayContent("Compressor");
    EXPECT_EQ(cell->lblText()->text(), "Compressor");
}

}  // namespace styled_controls_test
