#include "platform/ui/KeyboardControls.h"

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace platform::ui {

std::shared_ptr<KeyboardControls> KeyboardControls::create(std::vector<std::shared_ptr<View>> fields) {
    auto c = std::make_shared<KeyboardControls>(Rect{0, 0, 320, 44});
    c->setFields(std::move(fields));
    return c;
}

std::vector<std::shared_ptr<View>> KeyboardControls::fields() const {
    std::vector<std::shared_ptr<View>> out;
    for (auto& w : fields_)
        if (auto f = w.lock()) out.push_back(f);
    return out;
}

void KeyboardControls::setFields(std::vector<std::shared_ptr<View>> fields) {
    fields_.assign(fields.begin(), fields.end());
    auto self = shared_from_this();
    for (auto& f : fields) {
        if (auto t = std::dynamic_pointer_cast<TextField>(f))
            t->setInputAccessoryView(self);
        else if (auto v = std::dynamic_pointer_cast<TextView>(f))
            v->setInputAccessoryView(self);
    }
}

void KeyboardControls::setActiveField(std::shared_ptr<View> field) {
    active_ = field;
    if (field && !field->isFirstResponder()) field->becomeFirstResponder();
}

int KeyboardControls::activeIndex() const {
    auto a = activeField();
    auto list = fields();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == a) return static_cast<int>(i);
    return -1;
}

bool KeyboardControls::isPreviousEnabled() const { return activeIndex() > 0; }

bool KeyboardControls::isNextEnabled() const {
    int i = activeIndex();
    return i >= 0 && i + 1 < static_cast<int>(fields().size());
}

bool KeyboardControls::move(int delta) {
    if (!(visible_ & PreviousNext)) return false;
    int i = activeIndex();
    int target = i + delta;
    auto list = fields();
    if (i < 0 || target < 0 || target >= static_cast<int>(list.size())) return false;
    auto keep = shared_from_this();
    auto field = list[static_cast<std::size_t>(target)];
    setActiveField(field);
    if (auto d = delegate())
        d->keyboardControls(*this, *field,
                            delta < 0 ? KeyboardControlsDelegate::Direction::Previous : KeyboardControlsDelegate::Direction::Next);
    return true;
}

bool KeyboardControls::previous() { return move(-1); }
bool KeyboardControls::next() { return move(1); }

bool KeyboardControls::done() {
    if (!(visible_ & Done)) return false;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->keyboardControlsDonePressed(*this);
    return true;
}

void KeyboardControls::describeProperties(std::vector<std::string>& out) const {
    out.push_back("fields=" + std::to_string(fields().size()) + " active=" + std::to_string(activeIndex()));
    View::describeProperties(out);
}

}  // namespace platform::ui
