#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace platform::ui {

// Segments with titles or images and one selected index (-1 for none). Setting the index sends
// nothing; a person's choice sends ValueChanged and calls the index-change block. The
// scrollable kind keeps every segment at its own width and scrolls; the choice works the same.
class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;

    static std::shared_ptr<SegmentedControl> create(std::vector<std::string> titles = {}, Rect frame = {});
    using Control::Control;

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    void insertSegment(std::string title, int index, bool animated = false);
    void insertSegment(Image image, int index, bool animated = false);
    void removeSegment(int index, bool animated = false);
    void removeAllSegments();
    std::optional<std::string> titleForSegment(int index) const;
    void setTitle(std::optional<std::string> title, int index);
    std::optional<Image> imageForSegment(int index) const;
    void setImage(std::optional<Image> image, int index);
    bool isEnabledForSegment(int index) const;
    void setEnabled(bool enabled, int index);
    using Control::setEnabled;

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool m) { momentary_ = m; }
    bool isScrollable() const { return scrollable_; }
    void setScrollable(bool s) { scrollable_ = s; }
    const std::function<void(int)>& indexChangeBlock() const { return indexChange_; }
    void setIndexChangeBlock(std::function<void(int)> block) { indexChange_ = std::move(block); }

    // A person's tap on a segment. Refused (false) for a disabled control or segment.
    bool chooseSegment(int index);

    void describeProperties(std::vector<std::string>& out) const override;
    bool performTap() override { return false; }

private:
    struct Segment {
        std::optional<std::string> title;
        std::optional<Image> image;
        bool enabled = true;
    };
    const Segment* segment(int index) const;
    std::vector<Segment> segments_;
    int selected_ = kNoSegment;
    bool momentary_ = false, scrollable_ = false;
    std::function<void(int)> indexChange_;
};

}  // namespace platform::ui
