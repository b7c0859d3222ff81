#pragma once

#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

// A view that a table or collection recycles by reuse identifier: cells, and the header and
// footer views of collections. The list calls prepareForReuse() each time it hands an
// enqueued view out again.
class ReusableView : public View {
public:
    using View::View;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }

    // Resets selection and highlight only: texts and images stay as the last row left them,
    // as on the phone.
    virtual void prepareForReuse();

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    void describeProperties(std::vector<std::string>& out) const override;
    // A tap selects the row or item through its list's delegate.
    bool performTap() override;

private:
    std::string reuseIdentifier_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace platform::ui
