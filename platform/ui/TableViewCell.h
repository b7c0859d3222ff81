#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/ReusableView.h"

namespace platform::ui {

class ImageView;
class Label;

// The phone's cell values.
enum class TableViewCellStyle { Default = 0, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None = 0, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellSelectionStyle { None = 0, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None = 0, Delete, Insert };

// A table row's view. The content view, text label and image view are made on first use
// (the text label and image view inside the content view); the detail label exists for every
// style but Default, as on the phone. Subclasses construct with (style, reuseIdentifier).
class TableViewCell : public ReusableView {
public:
    static std::shared_ptr<TableViewCell> create(TableViewCellStyle style = TableViewCellStyle::Default,
                                                 std::string reuseIdentifier = {});
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    std::shared_ptr<View> contentView();
    std::shared_ptr<Label> textLabel();
    // Null for the Default style.
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t) { accessoryType_ = t; }
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v) { backgroundView_ = std::move(v); }
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v) { selectedBackgroundView_ = std::move(v); }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets e) { separatorInset_ = e; }
    EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(EdgeInsets e) { layoutMargins_ = e; }
    int indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(int l) { indentationLevel_ = l; }
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);

    void prepareForReuse() override;
    void describeProperties(std::vector<std::string>& out) const override;
    std::optional<std::string> displayText() const override;
    void didMoveToSuperview() override;

protected:
    void frameSizeChanged() override;

private:
    void attachContentView();
    TableViewCellStyle style_;
    std::shared_ptr<View> contentView_;
    bool contentAttached_ = false;
    std::shared_ptr<Label> textLabel_, detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_, backgroundView_, selectedBackgroundView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    EdgeInsets separatorInset_{0, 15, 0, 0}, layoutMargins_{8, 16, 8, 16};
    int indentationLevel_ = 0;
    bool editing_ = false;
};

}  // namespace platform::ui
