#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
};

// A scroll view: the content offset is the bounds origin. Setting the offset tells the
// delegate at once; a drag (as a person does it) also tells it the drag began and ended.
class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(Rect frame = {});
    using View::View;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets e) { contentInset_ = e; }
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(EdgeInsets e) { indicatorInsets_ = e; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e) { scrollEnabled_ = e; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool e) { pagingEnabled_ = e; }
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double z) { zoomScale_ = z; }

    std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return delegate_.lock(); }
    void setScrollDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }

    // A drag by a person to `offset`: will-begin-dragging, the move, did-end-dragging (no
    // deceleration). Refused when scrolling is off.
    bool dragTo(Point offset);

    void describeProperties(std::vector<std::string>& out) const override;

protected:
    // Runs after every offset change (tables realise rows here).
    virtual void didChangeContentOffset() {}

private:
    Size contentSize_;
    EdgeInsets contentInset_, indicatorInsets_;
    bool scrollEnabled_ = true, pagingEnabled_ = false, bounces_ = true;
    bool showsVertical_ = true, showsHorizontal_ = true;
    double zoomScale_ = 1;
    std::weak_ptr<ScrollViewDelegate> delegate_;
};

}  // namespace platform::ui
