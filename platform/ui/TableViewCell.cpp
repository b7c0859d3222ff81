#include "platform/ui/TableViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
    return std::make_shared<TableViewCell>(style, std::move(reuseIdentifier));
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : ReusableView(Rect{0, 0, 320, 44}), style_(style), contentView_(View::create({0, 0, 320, 44})) {
    setReuseIdentifier(std::move(reuseIdentifier));
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::attachContentView() {
    // Views cannot be added from a constructor (no owner yet); the content view joins on first use.
    if (contentAttached_ || weak_from_this().expired()) return;
    contentAttached_ = true;
    insertSubview(contentView_, 0);
}

std::shared_ptr<View> TableViewCell::contentView() {
    attachContentView();
    return contentView_;
}

void TableViewCell::didMoveToSuperview() { attachContentView(); }

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = Label::create();
        contentView_->addSubview(textLabel_);
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = Label::create();
        contentView_->addSubview(detailTextLabel_);
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView_->insertSubview(imageView_, 0);
    }
    return imageView_;
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(v);
    if (accessoryView_ && !weak_from_this().expired()) addSubview(accessoryView_);
}

void TableViewCell::setEditing(bool editing, bool) { editing_ = editing; }

void TableViewCell::prepareForReuse() {
    ReusableView::prepareForReuse();
    editing_ = false;
}

void TableViewCell::frameSizeChanged() {
    contentView_->setFrame({0, 0, frame().width(), frame().height()});
    ReusableView::frameSizeChanged();
}

std::optional<std::string> TableViewCell::displayText() const {
    if (textLabel_) return textLabel_->text();
    return std::nullopt;
}

void TableViewCell::describeProperties(std::vector<std::string>& out) const {
    ReusableView::describeProperties(out);
    static const char* accessories[] = {"none", "disclosure", "detailDisclosure", "checkmark", "detail"};
    if (accessoryType_ != TableViewCellAccessoryType::None)
        out.push_back(std::string("accessory=") + accessories[static_cast<int>(accessoryType_)]);
    if (editing_) out.push_back("editing");
}

}  // namespace platform::ui
