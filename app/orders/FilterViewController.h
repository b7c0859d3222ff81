#pragma once

#include <memory>
#include <string>

#include "app/orders/FilterPopupVC.h"

namespace corvanta {

// The order-list filter pop-up; applying posts "applyselected".
class FilterViewController : public FilterPopupVC {
public:
    static constexpr const char* kAppliedNotification = "applyselected";
    FilterViewController() = default;
    static std::shared_ptr<FilterViewController> create() { return std::make_shared<FilterViewController>(); }

protected:
    std::string appliedNotification() const override { return kAppliedNotification; }
};

}  // namespace corvanta
