#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The orders whose release or assignment failed, with retry; shown inside a navigation
// controller. Its rows and the retry come with the order lists.
class ReleaseAssignFailedVC : public Common {
public:
    ReleaseAssignFailedVC() = default;
    static std::shared_ptr<ReleaseAssignFailedVC> create() { return std::make_shared<ReleaseAssignFailedVC>(); }
};

}  // namespace corvanta
