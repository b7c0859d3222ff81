#pragma once

namespace brindle {

// Told when the speed-test screen's menu button is tapped.
class ShowMenuDelegate {
public:
    virtual ~ShowMenuDelegate() = default;
    virtual void showHideSideMenu() = 0;
};

}  // namespace brindle
