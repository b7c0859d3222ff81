#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The equipment look-up screen; the navigation bar shows no side-menu button while it is
// on top. Its fields and rows come with the equipment screens.
class EquipmentLookupVC : public Common {
public:
    EquipmentLookupVC() = default;
    static std::shared_ptr<EquipmentLookupVC> create() { return std::make_shared<EquipmentLookupVC>(); }
};

}  // namespace corvanta
