#pragma once

#include <optional>

#include "platform/Value.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;

// The on-screen keyboard. It shows while a text field, text view or search bar is first
// responder; showing and hiding post the phone's notifications (the "will" one at once, the
// "did" one on the next run-loop turn) with the keyboard's frames in the user info. Moving from
// one field to another shows it again without hiding it in between, as on the phone.
//
// The keyboard is the standard height (216) or the field's input view's height, plus its input
// accessory view's height (44 when the view has none set), at the bottom of the screen.
class Keyboard {
public:
    static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
    static constexpr const char* kFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* kAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

    static bool isVisible();
    // The frame while shown (or last shown), in screen coordinates.
    static Rect frame();
    static double standardHeight();
    static void setStandardHeight(double height);
    // A frame in user info, kept as a dictionary of "x", "y", "width", "height".
    static Value rectValue(Rect r);
    static std::optional<Rect> rectFromValue(const Value& v);
    static std::optional<Rect> frameFromUserInfo(const Value& userInfo, const char* key = kFrameEndUserInfoKey);

    // Editing views call these: a Switch around becoming first responder (so the previous
    // field's end does not hide the keyboard), began() once editing began, ended() once it ended.
    class Switch {
    public:
        explicit Switch(View& next);
        ~Switch();
        Switch(const Switch&) = delete;
        Switch& operator=(const Switch&) = delete;
        void began();

    private:
        View& next_;
        bool done_ = false;
    };
    static void ended(View& view);
};

}  // namespace platform::ui
