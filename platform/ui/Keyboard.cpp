#include "platform/ui/Keyboard.h"

#include <memory>
#include <mutex>

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Testing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

constexpr double kDefaultHeight = 216;
constexpr double kAccessoryHeight = 44;

// Main-thread state.
struct State {
    bool visible = false;
    int switching = 0;
    double standard = kDefaultHeight;
    Rect frame;
};

State& state() {
    static State s;
    static std::once_flag once;
    std::call_once(once, [] { testing::addResetHook("ui.Keyboard", [] { s = State{}; }); });
    return s;
}

double heightOf(const std::shared_ptr<View>& v, double fallback) {
    return v ? (v->frame().height() > 0 ? v->frame().height() : fallback) : 0;
}

Rect frameFor(View& view) {
    std::shared_ptr<View> input, accessory;
    if (auto f = dynamic_cast<TextField*>(&view)) {
        input = f->inputView();
        accessory = f->inputAccessoryView();
    } else if (auto t = dynamic_cast<TextView*>(&view)) {
        accessory = t->inputAccessoryView();
    }
    double h = (input ? heightOf(input, kDefaultHeight) : state().standard) + heightOf(accessory, kAccessoryHeight);
    Rect screen = Screen::bounds();
    return {0, screen.height() - h, screen.width(), h};
}

void post(const char* will, const char* did, Rect begin, Rect end) {
    Value info = Value::dictionary({
        {Keyboard::kFrameBeginUserInfoKey, Keyboard::rectValue(begin)},
        {Keyboard::kFrameEndUserInfoKey, Keyboard::rectValue(end)},
        {Keyboard::kAnimationDurationUserInfoKey, 0.25},
        {Keyboard::kAnimationCurveUserInfoKey, 7},
        {"UIKeyboardIsLocalUserInfoKey", true},
    });
    NotificationCenter::defaultCenter().post(will, nullptr, info);
    RunLoop::main().post([did, info] { NotificationCenter::defaultCenter().post(did, nullptr, info); });
}

}  // namespace

bool Keyboard::isVisible() { return state().visible; }
Rect Keyboard::frame() { return state().frame; }
double Keyboard::standardHeight() { return state().standard; }
void Keyboard::setStandardHeight(double height) { state().standard = height; }

Value Keyboard::rectValue(Rect r) {
    return Value::dictionary({{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}});
}

std::optional<Rect> Keyboard::rectFromValue(const Value& v) {
    if (v.kind() != Value::Kind::Dictionary) return std::nullopt;
    return Rect{v["x"].doubleValue(), v["y"].doubleValue(), v["width"].doubleValue(), v["height"].doubleValue()};
}

std::optional<Rect> Keyboard::frameFromUserInfo(const Value& userInfo, const char* key) {
    return rectFromValue(userInfo[key]);
}

Keyboard::Switch::Switch(View& next) : next_(next) { ++state().switching; }

Keyboard::Switch::~Switch() {
    --state().switching;
    // The previous field ended but this one did not begin: the keyboard goes.
    if (!done_ && state().visible && state().switching == 0) {
        auto w = next_.window();
        auto fr = w ? w->firstResponder() : nullptr;
        if (!fr || !fr->canBecomeFirstResponder()) {
            state().visible = false;
            Rect end = state().frame.offsetBy(0, state().frame.height());
            post(kWillHideNotification, kDidHideNotification, state().frame, end);
        }
    }
}

void Keyboard::Switch::began() {
    done_ = true;
    auto& s = state();
    Rect end = frameFor(next_);
    Rect begin = s.visible ? s.frame : end.offsetBy(0, end.height());
    s.visible = true;
    s.frame = end;
    post(kWillShowNotification, kDidShowNotification, begin, end);
}

void Keyboard::ended(View&) {
    auto& s = state();
    if (!s.visible || s.switching > 0) return;
    s.visible = false;
    post(kWillHideNotification, kDidHideNotification, s.frame, s.frame.offsetBy(0, s.frame.height()));
}

}  // namespace platform::ui
