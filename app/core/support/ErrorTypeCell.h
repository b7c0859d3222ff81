#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace corvanta {

// A row of the diagnostics screen's error-type list: a radio button and the type's text.
class ErrorTypeCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "errorcell";

    ErrorTypeCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<platform::ui::Button> btnSelectUnselect() const { return btnSelectUnselect_.lock(); }
    std::shared_ptr<platform::ui::Label> lblErrorType() const { return lblErrorType_.lock(); }

    void awakeFromNib() override;

private:
    void build();
    std::weak_ptr<platform::ui::Button> btnSelectUnselect_;
    std::weak_ptr<platform::ui::Label> lblErrorType_;
};

}  // namespace corvanta
