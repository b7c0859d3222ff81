#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace corvanta {

// A checkbox, or a radio button for type 1; the selected state is the ticked one.
class CheckBoxButton : public platform::ui::Button {
public:
    static constexpr unsigned kRadio = 1;

    // From a layout or a frame: always a checkbox.
    static std::shared_ptr<CheckBoxButton> create(platform::ui::Rect frame = {});
    static std::shared_ptr<CheckBoxButton> create(platform::ui::Rect frame, unsigned type);
    explicit CheckBoxButton(platform::ui::Rect frame = {}) : platform::ui::Button(frame) {}

    void awakeFromNib() override { commonInit(0); }

private:
    void commonInit(unsigned type);
};

}  // namespace corvanta
