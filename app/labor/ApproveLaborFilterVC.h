#pragma once

#include <memory>
#include <string>

#include "app/orders/FilterPopupVC.h"

namespace corvanta {

// The labor-approval filter pop-up; applying posts "approvelaborrecordsfilterselected".
class ApproveLaborFilterVC : public FilterPopupVC {
public:
    static constexpr const char* kAppliedNotification = "approvelaborrecordsfilterselected";
    ApproveLaborFilterVC() = default;
    static std::shared_ptr<ApproveLaborFilterVC> create() { return std::make_shared<ApproveLaborFilterVC>(); }

    // This pop-up's name for the bar height.
    void setNavbarHeight(float height) { setNavbar(height); }

protected:
    std::string appliedNotification() const override { return kAppliedNotification; }
};

}  // namespace corvanta
