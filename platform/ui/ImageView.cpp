#include "platform/ui/ImageView.h"

namespace platform::ui {

std::shared_ptr<ImageView> ImageView::create(std::optional<Image> image) {
    auto v = std::make_shared<ImageView>();
    if (image) {
        v->setFrame({0, 0, image->size().width, image->size().height});
        v->setImage(std::move(image));
    }
    return v;
}

void ImageView::describeProperties(std::vector<std::string>& out) const {
    if (image_) out.push_back("image=" + image_->description());
    View::describeProperties(out);
}

}  // namespace platform::ui
