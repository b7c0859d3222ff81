#pragma once

#include <memory>
#include <string>

#include "app/orders/FilterPopupVC.h"

namespace corvanta {

// The labor-record filter pop-up; applying posts "laborrecordsfilterselected".
class LaborRecordsFilterVc : public FilterPopupVC {
public:
    static constexpr const char* kAppliedNotification = "laborrecordsfilterselected";
    LaborRecordsFilterVc() = default;
    static std::shared_ptr<LaborRecordsFilterVc> create() { return std::make_shared<LaborRecordsFilterVc>(); }

protected:
    std::string appliedNotification() const override { return kAppliedNotification; }
};

}  // namespace corvanta
