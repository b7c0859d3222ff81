#include "platform/ui/BarButtonItem.h"

#include "platform/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform::ui {

std::shared_ptr<BarButtonItem> BarButtonItem::create(std::string title, Style style) {
    auto b = std::make_shared<BarButtonItem>();
    b->title_ = std::move(title);
    b->style_ = style;
    return b;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(Image image, Style style) {
    auto b = std::make_shared<BarButtonItem>();
    b->image_ = std::move(image);
    b->style_ = style;
    return b;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto b = std::make_shared<BarButtonItem>();
    b->customView_ = std::move(view);
    return b;
}

void BarButtonItem::setAction(std::weak_ptr<const void> owner, Action action) {
    std::weak_ptr<const void> empty;
    owned_ = owner.owner_before(empty) || empty.owner_before(owner);
    owner_ = std::move(owner);
    action_ = std::move(action);
}

bool BarButtonItem::hasAction() const { return action_ && (!owned_ || !owner_.expired()); }

bool BarButtonItem::perform() {
    if (!action_) return false;
    auto& loop = RunLoop::main();
    if (owned_) {
        auto owner = owner_.lock();
        if (!owner) return false;
        loop.keepAlive(std::const_pointer_cast<void>(owner));
    }
    auto self = shared_from_this();
    loop.keepAlive(self);
    auto action = action_;
    action(*self);
    return true;
}

std::string BarButtonItem::description() const {
    std::string out;
    if (title_) out = "title=" + quoteText(*title_);
    if (image_) out += std::string(out.empty() ? "" : " ") + "image=" + image_->description();
    if (customView_) out += std::string(out.empty() ? "" : " ") + "custom=" + customView_->typeName();
    if (!accessibilityIdentifier_.empty()) out += " id=" + accessibilityIdentifier_;
    if (tag_ != 0) out += " tag=" + std::to_string(tag_);
    if (!enabled_) out += " disabled";
    return out;
}

}  // namespace platform::ui
