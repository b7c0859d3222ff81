#pragma once

#include <string>
#include <string_view>

#include "platform/Date.h"

namespace platform::ui {
class AttributedString;
class ViewController;
}  // namespace platform::ui

// Small helpers on platform types that screens of many areas share.
namespace corvanta::AttributedStringLink {
// Links the first exact occurrence of `text`; false (and nothing changed) when it is absent.
bool setAsLink(platform::ui::AttributedString& string, std::string_view text, const std::string& linkURL);
}  // namespace corvanta::AttributedStringLink

namespace corvanta::ViewControllerHelper {
// Loaded and in a window; never loads the view.
bool isVisible(const platform::ui::ViewController& controller);
}  // namespace corvanta::ViewControllerHelper

namespace corvanta::DateUtil {
// Both ends count as inside; a reversed range holds nothing.
bool isBetweenDate(platform::Date date, platform::Date first, platform::Date last);
}  // namespace corvanta::DateUtil

namespace corvanta::StringMD5 {
// 32 lowercase hex digits of the UTF-8 bytes before the first zero byte.
std::string MD5(std::string_view text);
}  // namespace corvanta::StringMD5
