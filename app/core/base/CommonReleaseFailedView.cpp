#include "app/core/base/Common.h"

#include "app/core/support/LocalizeManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;

namespace {

double s(double x) { return static_cast<double>(static_cast<float>(Common::scaledSize(x))); }

std::optional<std::vector<std::string>> split(std::optional<std::string_view> text, char separator) {
    if (!text) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text->find(separator, start);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text->substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text->substr(start));
    return parts;
}

}  // namespace

std::shared_ptr<ui::View> Common::AssignedReleaseFailedServiceOrderView(const Value& order, bool withBottomSeperator,
                                                                        bool isOrderDetails) {
    (void)isOrderDetails;
    return buildOrderSummary(order, withBottomSeperator, false, true);
}

double Common::addReleaseAssignButton(const Value& order, ui::View& band, double top) {
    const double W = band.frame().width();
    const Value& status = order["ServiceOrderStatus"];
    auto button = ui::Button::create(ui::Button::Type::Custom, {(W - s(110)) / 2, top, s(110), s(40)});
    if (!status.isNull()) {
        // "Realesed" is how the back office spells the released state.
        const std::string text = status.stringValue();
        const std::string key = text == "Open" ? "releaseandassigntome" : text == "Realesed" ? "assigntome" : text;
        button->setTitle(LocalizeManager::localizedStringForKey(key));
    }
    button->titleLabel().setFont(ui::Font::named("HelveticaNeueLTStd-Md", s(16)));
    button->setTitleColor(ui::Color::whiteColor());
    button->setBackgroundColor(ui::Color::rgb255(237, 27, 36));
    button->setCornerRadius(8);
    button->setTag(kReleaseAssignButtonTag);
    button->setUserInteractionEnabled(false);
    button->sizeToFit();
    const double width = button->frame().width() + s(30);
    button->setFrame({(W - width) / 2, top, width, s(40)});
    band.addSubview(button);
    return button->frame().maxY() + s(3);
}

std::optional<std::vector<std::string>> Common::getComponentSeparatedbyPipe(std::optional<std::string_view> text) {
    return split(text, '|');
}

std::optional<std::vector<std::string>> Common::getComponentSeparatedbyCaret(std::optional<std::string_view> text) {
    return split(text, '^');
}

std::optional<std::vector<std::string>> Common::getComponentSeparatedbyComma(std::optional<std::string_view> text) {
    return split(text, ',');
}

std::optional<std::vector<std::string>> Common::getComponentSeparatedbyDash(std::optional<std::string_view> text) {
    return split(text, '_');
}

}  // namespace corvanta
