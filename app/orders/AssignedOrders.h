#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The older order list, made in code and shown as the only screen of the centre stack; it
// reads the session's list flags when it loads. Its rows come with the order lists.
class AssignedOrders : public Common {
public:
    AssignedOrders() = default;
    static std::shared_ptr<AssignedOrders> create() { return std::make_shared<AssignedOrders>(); }
};

}  // namespace corvanta
