#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The equipment look-up result list; the navigation bar shows no side-menu button while it is
// on top. Its fields and rows come with the equipment screens.
class EquiptLookupListVC : public Common {
public:
    EquiptLookupListVC() = default;
    static std::shared_ptr<EquiptLookupListVC> create() { return std::make_shared<EquiptLookupListVC>(); }
};

}  // namespace corvanta
