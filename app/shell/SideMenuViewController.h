#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace corvanta {

// The side menu's base: it keeps the bell badge in step with the session's bell counter, on
// request and whenever "UpdateBellCount" is posted.
class SideMenuViewController : public platform::ui::ViewController {
public:
    static constexpr int kBellTag = 2021;
    static constexpr int kBellBadgeTag = 2022;

    // Sets the badge of the bell (tags 2021 and 2022 in this view) to the bell counter.
    void updateBellUIView();
    void updateBellCount();

protected:
    void viewDidLoad() override;
};

}  // namespace corvanta
