#pragma once

#include <optional>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class ScrollView;

// Pull to refresh. begin/endRefreshing() only change the state; a person's pull starts
// refreshing and sends ValueChanged.
class RefreshControl : public Control {
public:
    static std::shared_ptr<RefreshControl> create();
    using Control::Control;

    bool isRefreshing() const { return refreshing_; }
    void beginRefreshing() { refreshing_ = true; }
    void endRefreshing() { refreshing_ = false; }
    const std::optional<AttributedString>& attributedTitle() const { return title_; }
    void setAttributedTitle(std::optional<AttributedString> t) { title_ = std::move(t); }

    // A person's pull. Refused (false) while refreshing or disabled.
    bool pull();
    // The refresh control among a scroll view's subviews.
    static std::shared_ptr<RefreshControl> of(const ScrollView& scrollView);

    void describeProperties(std::vector<std::string>& out) const override;
    bool isInteractiveElement() const override { return false; }
    bool performTap() override { return false; }

private:
    bool refreshing_ = false;
    std::optional<AttributedString> title_;
};

}  // namespace platform::ui
