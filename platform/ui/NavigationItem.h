#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace platform::ui {

class View;

// What a screen shows in the navigation bar while it is on top.
class NavigationItem {
public:
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> t) { title_ = std::move(t); }
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> v) { titleView_ = std::move(v); }
    const std::optional<std::string>& prompt() const { return prompt_; }
    void setPrompt(std::optional<std::string> p) { prompt_ = std::move(p); }

    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) { left_ = std::move(items); }
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) { right_ = std::move(items); }
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);

    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool h) { hidesBackButton_ = h; }
    bool leftItemsSupplementBackButton() const { return supplementBack_; }
    void setLeftItemsSupplementBackButton(bool s) { supplementBack_ = s; }
    // The item the next screen's back button shows for this screen.
    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) { backItem_ = std::move(item); }
    const std::optional<std::string>& backButtonTitle() const { return backTitle_; }
    void setBackButtonTitle(std::optional<std::string> t) { backTitle_ = std::move(t); }

private:
    std::optional<std::string> title_, prompt_, backTitle_;
    std::shared_ptr<View> titleView_;
    std::vector<std::shared_ptr<BarButtonItem>> left_, right_;
    bool hidesBackButton_ = false, supplementBack_ = false;
    std::shared_ptr<BarButtonItem> backItem_;
};

}  // namespace platform::ui
