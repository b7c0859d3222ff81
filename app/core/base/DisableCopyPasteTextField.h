#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextField.h"

namespace corvanta {

// A numeric entry field that can only be typed into: the edit menu never offers cut, copy,
// paste, select or select-all.
class DisableCopyPasteTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<DisableCopyPasteTextField> create(platform::ui::Rect frame = {}) {
        return std::make_shared<DisableCopyPasteTextField>(frame);
    }
    explicit DisableCopyPasteTextField(platform::ui::Rect frame = {}) : platform::ui::TextField(frame) {}

    // Edit-menu actions by selector name ("copy:", "paste:", "replace:", ...).
    bool canPerformAction(const std::string& action) const;
};

}  // namespace corvanta
