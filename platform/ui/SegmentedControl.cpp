#include "platform/ui/SegmentedControl.h"

#include <algorithm>

#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<SegmentedControl> SegmentedControl::create(std::vector<std::string> titles, Rect frame) {
    auto c = std::make_shared<SegmentedControl>(frame);
    for (auto& t : titles) c->insertSegment(t, c->numberOfSegments());
    return c;
}

const SegmentedControl::Segment* SegmentedControl::segment(int index) const {
    if (index < 0 || index >= numberOfSegments()) return nullptr;
    return &segments_[static_cast<std::size_t>(index)];
}

void SegmentedControl::insertSegment(std::string title, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{std::move(title), std::nullopt, true});
    if (selected_ >= index) ++selected_;
}

void SegmentedControl::insertSegment(Image image, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{std::nullopt, std::move(image), true});
    if (selected_ >= index) ++selected_;
}

void SegmentedControl::removeSegment(int index, bool) {
    if (!segment(index)) return;
    segments_.erase(segments_.begin() + index);
    if (selected_ == index)
        selected_ = kNoSegment;
    else if (selected_ > index)
        --selected_;
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = kNoSegment;
}

std::optional<std::string> SegmentedControl::titleForSegment(int index) const {
    auto s = segment(index);
    return s ? s->title : std::nullopt;
}

void SegmentedControl::setTitle(std::optional<std::string> title, int index) {
    if (segment(index)) segments_[static_cast<std::size_t>(index)].title = std::move(title);
}

std::optional<Image> SegmentedControl::imageForSegment(int index) const {
    auto s = segment(index);
    return s ? s->image : std::nullopt;
}

void SegmentedControl::setImage(std::optional<Image> image, int index) {
    if (segment(index)) segments_[static_cast<std::size_t>(index)].image = std::move(image);
}

bool SegmentedControl::isEnabledForSegment(int index) const {
    auto s = segment(index);
    return s && s->enabled;
}

void SegmentedControl::setEnabled(bool enabled, int index) {
    if (segment(index)) segments_[static_cast<std::size_t>(index)].enabled = enabled;
}

void SegmentedControl::setSelectedSegmentIndex(int index) { selected_ = segment(index) ? index : kNoSegment; }

bool SegmentedControl::chooseSegment(int index) {
    if (!isEnabled() || !isEnabledForSegment(index)) return false;
    auto keep = shared_from_this();
    bool changed = index != selected_;
    selected_ = momentary_ ? kNoSegment : index;
    if (changed || momentary_) {
        sendActions(ControlEvent::ValueChanged);
        if (indexChange_) indexChange_(index);
    }
    return true;
}

void SegmentedControl::describeProperties(std::vector<std::string>& out) const {
    std::string text = "segments=[";
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const auto& s = segments_[i];
        text += (i ? "," : "") + (s.title ? quoteText(*s.title) : s.image ? "image:" + s.image->description() : "-");
    }
    out.push_back(text + "]");
    out.push_back("selected=" + std::to_string(selected_));
    if (scrollable_) out.push_back("scrollable");
    Control::describeProperties(out);
}

}  // namespace platform::ui
