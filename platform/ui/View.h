#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class GestureRecognizer;
class LayoutConstraint;
class ViewController;
class Window;

// The phone's content modes.
enum class ContentMode {
    ScaleToFill = 0, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right, TopLeft,
    TopRight, BottomLeft, BottomRight
};

// A view: state only, nothing is drawn. Subviews are owned, the superview is weak. Layout
// runs layoutSubviews() when asked (layoutIfNeeded) and at the end of each run-loop turn for
// views in a window that asked for it (setNeedsLayout).
class View : public std::enable_shared_from_this<View> {
public:
    static std::shared_ptr<View> create(Rect frame = {});
    // Views live in shared_ptrs (create() / std::make_shared); subclasses construct the same way.
    View() = default;
    explicit View(Rect frame) : frame_(frame) {}
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. The frame is in the superview's coordinates; bounds keep their own origin.
    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    Rect bounds() const { return {boundsOrigin_, frame_.size}; }
    void setBounds(Rect bounds);
    Point center() const { return frame_.center(); }
    void setCenter(Point center);
    // The frame in window coordinates (through the superviews' frames and bounds origins).
    Rect frameInWindow() const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = std::move(color); }
    // The own tint colour, else the nearest superview's, else the system blue.
    Color tintColor() const;
    void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    // Layer values.
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w) { borderWidth_ = w; }
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> c) { borderColor_ = std::move(c); }
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> c) { shadowColor_ = std::move(c); }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double o) { shadowOpacity_ = o; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double r) { shadowRadius_ = r; }
    bool masksToBounds() const { return clipsToBounds_; }
    void setMasksToBounds(bool m) { clipsToBounds_ = m; }

    // Hierarchy.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    // The window this view is in, if any.
    std::shared_ptr<Window> window() const;
    // Adding a view that has a superview moves it; adding it to itself or a descendant is ignored.
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    bool isDescendantOf(const View& ancestor) const;
    // This view when its tag matches, else the first match depth first through the subviews.
    std::shared_ptr<View> viewWithTag(int tag);

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view (when it asked) and then its subviews.
    void layoutIfNeeded();
    virtual void layoutSubviews();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    // No intrinsic size by default (-1 stands for none, as on the phone).
    virtual Size intrinsicContentSize() const { return {-1, -1}; }

    // Constraints installed on this view.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    // The installed constraint with this identifier, searching this view then its subviews.
    std::shared_ptr<LayoutConstraint> constraintWithIdentifier(const std::string& identifier) const;
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool v) { translatesMask_ = v; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }

    // First responder (kept by the window).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder inside this view's subtree; `force` ignores a refusal.
    bool endEditing(bool force);

    // Gesture recognisers attached to this view (a recogniser is in one view at a time).
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);

    // Called once a storyboard or nib has built the view and wired its outlets.
    virtual void awakeFromNib() {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

    // The controller whose root view this is.
    std::shared_ptr<ViewController> owningViewController() const { return owner_.lock(); }

    // Describing and driving.
    virtual std::string typeName() const;
    // Extra "key=value" parts describing this view's own state (text, title, flags).
    virtual void describeProperties(std::vector<std::string>& out) const;
    // The text a finder matches by text: a label's text, a button's title, a field's text.
    virtual std::optional<std::string> displayText() const { return std::nullopt; }
    // Whether descriptions number it as something a person can tap or type into.
    virtual bool isInteractiveElement() const { return false; }
    // A tap that reached this view (after the hit checks). Answers whether anything handled it.
    virtual bool performTap() { return false; }
    // Interactive elements beside the subviews (none by default; buttons of a container).
    virtual void appendExtraElements(std::vector<std::shared_ptr<View>>&) const {}

protected:
    // Whether this kind of view takes touches unless told otherwise (labels and images do not).
    virtual bool interactiveByDefault() const { return true; }
    // Gives up first responder without asking (window removal, forced end of editing).
    virtual void resignWithoutAsking();
    // Runs in every setter that may change the frame's size.
    virtual void frameSizeChanged() { setNeedsLayout(); }

private:
    friend class ViewController;
    friend class Window;
    void willRemoveFromWindow();
    void notifyMovedToWindow();
    void insertAt(const std::shared_ptr<View>& view, std::size_t index);

    Rect frame_;
    Point boundsOrigin_;
    int tag_ = 0;
    std::string accessibilityIdentifier_;
    std::string accessibilityLabel_;
    bool hidden_ = false;
    double alpha_ = 1.0;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    bool userInteractionEnabled_ = true;
    bool clipsToBounds_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    bool opaque_ = true;
    double cornerRadius_ = 0, borderWidth_ = 0;
    std::optional<Color> borderColor_, shadowColor_;
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<View> superview_;
    std::weak_ptr<ViewController> owner_;
    bool needsLayout_ = false;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    bool translatesMask_ = true;
    unsigned autoresizingMask_ = 0;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
};

}  // namespace platform::ui
