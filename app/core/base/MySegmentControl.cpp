#include "app/core/base/MySegmentControl.h"

namespace corvanta {

std::optional<std::string> MySegmentControl::selectedSegmentTitle() const {
    const int index = selectedSegmentIndex();
    if (index == kNoSegment) return std::nullopt;
    return titleForSegment(index);
}

}  // namespace corvanta
