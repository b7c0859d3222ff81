#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The add-item screen of quotes; the navigation bar shows no side-menu button while it is on
// top. Its fields come with the quote screens.
class AddItemVC : public Common {
public:
    AddItemVC() = default;
    static std::shared_ptr<AddItemVC> create() { return std::make_shared<AddItemVC>(); }
};

}  // namespace corvanta
