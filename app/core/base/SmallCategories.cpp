#include "app/core/base/SmallCategories.h"

#include "platform/DebugLog.h"
#include "platform/crypto/Digest.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace corvanta::AttributedStringLink {

bool setAsLink(platform::ui::AttributedString& string, std::string_view text, const std::string& linkURL) {
    if (text.empty()) return false;
    const std::string& whole = string.string();
    const auto found = whole.find(text);
    if (found == std::string::npos) return false;
    namespace utf16 = platform::ui::utf16;
    const platform::ui::TextRange range{utf16::length(std::string_view(whole).substr(0, found)),
                                        utf16::length(text)};
    platform::ui::TextAttributes link;
    link.link = linkURL;
    string.addAttributes(link, range);
    return true;
}

}  // namespace corvanta::AttributedStringLink

namespace corvanta::ViewControllerHelper {

bool isVisible(const platform::ui::ViewController& controller) {
    const auto view = controller.viewIfLoaded();
    const auto window = view ? view->window() : nullptr;
    platform::debugLog(std::string("UIViewController isViewLoaded ") + (view ? "1" : "0") + " - window " +
                       (window ? "present" : "(null)"));
    return view && window;
}

}  // namespace corvanta::ViewControllerHelper

namespace corvanta::DateUtil {

bool isBetweenDate(platform::Date date, platform::Date first, platform::Date last) {
    return !(date < first) && !(last < date);
}

}  // namespace corvanta::DateUtil

namespace corvanta::StringMD5 {

std::string MD5(std::string_view text) {
    const auto zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    return platform::crypto::Digest::md5Hex(text);
}

}  // namespace corvanta::StringMD5
