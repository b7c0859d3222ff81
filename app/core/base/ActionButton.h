#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace corvanta {

// The red action button with a white, shrink-to-fit title.
class ActionButton : public platform::ui::Button {
public:
    static std::shared_ptr<ActionButton> create(platform::ui::Rect frame = {});
    explicit ActionButton(platform::ui::Rect frame = {}) : platform::ui::Button(frame) {}

    void awakeFromNib() override { commonInit(); }

private:
    void commonInit();
};

}  // namespace corvanta
