#pragma once

#include <optional>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(std::optional<Image> image = std::nullopt);
    ImageView() { setUserInteractionEnabled(false); }
    explicit ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image) { image_ = std::move(image); }
    const std::optional<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::optional<Image> image) { highlightedImage_ = std::move(image); }
    const std::vector<Image>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<Image> images) { animationImages_ = std::move(images); }
    void startAnimating() { animating_ = true; }
    void stopAnimating() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size) const override { return image_ ? image_->size() : Size{}; }
    void describeProperties(std::vector<std::string>& out) const override;

protected:
    bool interactiveByDefault() const override { return false; }

private:
    std::optional<Image> image_, highlightedImage_;
    std::vector<Image> animationImages_;
    bool animating_ = false;
};

}  // namespace platform::ui
