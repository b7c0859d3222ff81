#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/SegmentedControl.h"

namespace corvanta {

// A segmented control that answers the title of its chosen segment.
class MySegmentControl : public platform::ui::SegmentedControl {
public:
    static std::shared_ptr<MySegmentControl> create() { return std::make_shared<MySegmentControl>(); }
    using platform::ui::SegmentedControl::SegmentedControl;

    // Absent when no segment is chosen.
    std::optional<std::string> selectedSegmentTitle() const;
};

}  // namespace corvanta
