#pragma once

#include <memory>

#include "platform/ui/TextView.h"

namespace corvanta {

// A read-only text view for attributed texts: no editing, selection or touches.
class AttributedTextView : public platform::ui::TextView {
public:
    static std::shared_ptr<AttributedTextView> create(platform::ui::Rect frame = {});
    using platform::ui::TextView::TextView;

    void awakeFromNib() override { setup(); }

private:
    void setup();
};

}  // namespace corvanta
