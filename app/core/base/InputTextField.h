#pragma once

#include <memory>

#include "platform/ui/TextField.h"

namespace corvanta {

// The bordered entry field of the forms.
class InputTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<InputTextField> create(platform::ui::Rect frame = {});
    explicit InputTextField(platform::ui::Rect frame = {});

    void awakeFromNib() override { commonInit(); }
    // Enabled: clear button always and the red border colour; disabled: neither.
    void setEditable(bool editable);

private:
    void commonInit();
};

}  // namespace corvanta
