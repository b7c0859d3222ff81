#include "platform/ui/Font.h"

#include <cstdio>

namespace platform::ui {

std::string Font::description() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", size_);
    std::string size = buf;
    while (!size.empty() && size.back() == '0') size.pop_back();
    if (!size.empty() && size.back() == '.') size.pop_back();
    return name_ + " " + size;
}

}  // namespace platform::ui
