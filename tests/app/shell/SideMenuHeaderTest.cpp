// The side menu's header: the photo and where it is kept, the title, copyright and version
// lines; and the rounded photo crop.

#include <optional>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/session/DataEncoding.h"
#include "app/shell/SideMenuViewControllerDetail.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "tests/app/shell/SideMenuTestSupport.h"

namespace side_menu_header_test {

using corvanta::AppDelegate;
using corvanta::Common;
using platform::Value;
using side_menu_test_support::L;
using side_menu_test_support::SideMenuTest;
namespace ui = platform::ui;

ui::Image solidImage(int width, int height) {
    auto canvas = platform::graphics::Canvas::create(width, height, true);
    canvas->fillRect(ui::Rect(0, 0, width, height), ui::Color::rgb255(200, 30, 30));
    return canvas->image(1.0);
}

class SideMenuHeader : public SideMenuTest {
protected:
    static std::optional<Value::Bytes> storedPhoto() {
        return platform::UserDefaults::standard()->data("employeeimagedata");
    }
    std::string photo() const {
        const auto& image = menu->profilepic->image();
        return image ? image->description() : "none";
    }
};

TEST_F(SideMenuHeader, PhotoComesFromTheRecordOrTheLastOneKept) {
    const Value::Bytes png = platform::graphics::ImageCodec::encodePng(solidImage(4, 3));
    const std::string pngText = corvanta::Data::base64Encoding(png);
    const std::string pngShown = "data(" + std::to_string(png.size()) + " bytes)";
    struct Case {
        const char* name;
        std::optional<std::string> employeeImage;  // nullopt: no such key
        std::string shown;
        std::optional<Value::Bytes> storedAfter;
        Value::Bytes profileAfter;
    };
    const Case cases[] = {
        {"empty photo, none kept", "", "photo_placeholder", std::nullopt, {}},
        {"no photo in the record", std::nullopt, "photo_placeholder", std::nullopt, {}},
        {"a photo is shown and kept", pngText, pngShown, png, png},
        {"a later empty photo shows the kept one", "", pngShown, png, png},
        {"text that is no Base64: placeholder, kept photo stays", "@@@@", "photo_placeholder", png, png},
        {"bytes that are no picture: placeholder, kept photo stays", corvanta::Data::base64Encoding({'h', 'i', '!'}),
         "photo_placeholder", png, png},
        {"kept photo still shown for an empty one", "", pngShown, png, png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& emp = AppDelegate::shared()->emp->dict();
        if (c.employeeImage) emp["EmployeeImage"] = Value(*c.employeeImage); else emp.erase("EmployeeImage");
        menu->loadBasicDetails();
        EXPECT_EQ(photo(), c.shown);
        EXPECT_EQ(storedPhoto(), c.storedAfter);
        EXPECT_EQ(AppDelegate::shared()->profileimageData, c.profileAfter);
    }
}

TEST_F(SideMenuHeader, TitleCopyrightAndVersionLines) {
    auto app = AppDelegate::shared();
    app->appEnvironment = "QA";
    app->emp->dict()["EmployeeNameWithNo"] = Value("Ann (E1)");
    ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value("North Yard"), "serviceCenterValue"));
    menu->loadBasicDetails();

    EXPECT_EQ(menu->navbartitle->text(), L("Menubartitle"));
    EXPECT_EQ(menu->navbartitle->font(), ui::Font::named("Helvetica-CondensedBold", 18)) << "375 points wide";
    EXPECT_EQ(menu->lblEmployeeNoWithName->text(), "Ann (E1)");
    EXPECT_EQ(menu->lblServiceOrderNumber->text(), "North Yard");
    // The fixed test date is in 2025; a text without a placeholder is shown as it is.
    EXPECT_EQ(menu->lblCopyright->text(), corvanta::side_menu_detail::format(L("Copyrights"), {"2025"}));

    const std::string label =
        L("Version") + " : " + platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
    const auto& version = menu->lblVersion->attributedText();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->string(), label + " QA");
    const ui::Font font = ui::Font::named("Helvetica-CondensedBold", 12);
    const auto first = version->attributesAt(0);
    EXPECT_EQ(first.font, font);
    EXPECT_EQ(first.foregroundColor, ui::Color::rgb255(56, 56, 56));
    EXPECT_TRUE(version->attributesAt(label.size()).empty()) << "the separator is plain";
    const auto env = version->attributesAt(label.size() + 1);
    EXPECT_EQ(env.font, font);
    EXPECT_EQ(env.foregroundColor, ui::Color::rgb255(109, 147, 70));
}

TEST_F(SideMenuHeader, RoundedPhotoHasTheViewsSizeInPixels) {
    auto view = ui::View::create({5, 5, 40, 20});
    struct Case {
        const char* name;
        std::optional<ui::Image> source;
        float radius;
        bool made;
    };
    const Case cases[] = {
        {"small source", solidImage(10, 10), 8, true},
        {"large source", solidImage(300, 200), 8, true},
        {"radius larger than the view", solidImage(10, 10), 500, true},
        {"no image", std::nullopt, 8, false},
        {"a name has no pixels", ui::Image::named("photo_placeholder"), 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rounded = Common::getRoundedRectImageFromImage(c.source, view, c.radius);
        ASSERT_EQ(rounded.has_value(), c.made);
        if (!rounded) continue;
        ASSERT_EQ(rounded->pixelWidth(), 40);
        ASSERT_EQ(rounded->pixelHeight(), 20);
        EXPECT_DOUBLE_EQ(rounded->scale(), 1.0);
        const auto alphaAt = [&](int x, int y) { return rounded->pixels()[(static_cast<std::size_t>(y) * 40 + x) * 4 + 3]; };
        EXPECT_EQ(alphaAt(0, 0), 0) << "corner clipped";
        EXPECT_EQ(alphaAt(39, 19), 0) << "corner clipped";
        EXPECT_EQ(alphaAt(20, 10), 255) << "centre drawn";
    }
    EXPECT_FALSE(Common::getRoundedRectImageFromImage(solidImage(4, 4), ui::View::create({0, 0, 0, 10}), 2));
    EXPECT_FALSE(Common::getRoundedRectImageFromImage(solidImage(4, 4), nullptr, 2));
}

}  // namespace side_menu_header_test
