#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Label;
}

namespace corvanta {

// The one-label list cell of the search and creation screens (nib "ContentCell").
class ContentCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kNibName = "ContentCell";
    static std::string cellIdentifier() { return "contentCell"; }
    static void registerNib();
    // A cell as its nib makes it, styled.
    static std::shared_ptr<ContentCell> fromNib();

    ContentCell() : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::Default, cellIdentifier()) {}

    std::shared_ptr<platform::ui::Label> lblText() const { return lblText_.lock(); }
    void awakeFromNib() override;
    void displayContent(const std::string& text);
    void displayAttributedContent(const platform::ui::AttributedString& text);

private:
    std::weak_ptr<platform::ui::Label> lblText_;
};

}  // namespace corvanta
