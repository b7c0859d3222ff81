#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class KeyboardControls;

class KeyboardControlsDelegate {
public:
    enum class Direction { Previous = 0, Next };
    virtual ~KeyboardControlsDelegate() = default;
    virtual void keyboardControls(KeyboardControls&, View& /*selectedField*/, Direction) {}
    virtual void keyboardControlsDonePressed(KeyboardControls&) {}
};

// The previous / next / done bar above the keyboard for an ordered list of fields. Setting the
// fields makes the bar each field's input accessory view; previous and next make the
// neighbouring field first responder and tell the delegate; done only tells the delegate.
class KeyboardControls : public View {
public:
    enum Visible : unsigned { PreviousNext = 1u << 0, Done = 1u << 1 };

    static std::shared_ptr<KeyboardControls> create(std::vector<std::shared_ptr<View>> fields = {});
    using View::View;

    // The fields still alive (each field holds the bar as its accessory, so the bar holds them
    // weakly).
    std::vector<std::shared_ptr<View>> fields() const;
    void setFields(std::vector<std::shared_ptr<View>> fields);
    std::shared_ptr<View> activeField() const { return active_.lock(); }
    // Makes the field first responder when it is not.
    void setActiveField(std::shared_ptr<View> field);
    std::shared_ptr<KeyboardControlsDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KeyboardControlsDelegate> d) { delegate_ = std::move(d); }
    unsigned visibleControls() const { return visible_; }
    void setVisibleControls(unsigned v) { visible_ = v; }
    const std::string& doneTitle() const { return doneTitle_; }
    void setDoneTitle(std::string t) { doneTitle_ = std::move(t); }
    const std::optional<Color>& barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = std::move(c); }

    bool isPreviousEnabled() const;
    bool isNextEnabled() const;
    // A person's taps on the bar. Refused (false) when the button is off or disabled.
    bool previous();
    bool next();
    bool done();

    void describeProperties(std::vector<std::string>& out) const override;

private:
    int activeIndex() const;
    bool move(int delta);
    std::vector<std::weak_ptr<View>> fields_;
    std::weak_ptr<View> active_;
    std::weak_ptr<KeyboardControlsDelegate> delegate_;
    unsigned visible_ = PreviousNext | Done;
    std::string doneTitle_ = "Done";
    std::optional<Color> barTint_;
};

}  // namespace platform::ui
