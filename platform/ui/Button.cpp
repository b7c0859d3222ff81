#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

namespace {
template <class M, class V>
void store(M& m, ControlState s, std::optional<V> v) {
    if (v)
        m[static_cast<unsigned>(s)] = std::move(*v);
    else
        m.erase(static_cast<unsigned>(s));
}
}  // namespace

std::shared_ptr<Button> Button::create(Type type, Rect frame) {
    auto b = std::make_shared<Button>(frame);
    b->type_ = type;
    b->titleLabel_->setFont(Font::systemFont(type == Type::System ? 15 : 17));
    return b;
}

template <class T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& m, ControlState s) {
    if (auto it = m.find(static_cast<unsigned>(s)); it != m.end()) return it->second;
    if (auto it = m.find(0); it != m.end()) return it->second;
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    store(titles_, state, std::move(title));
    titleLabel_->setText(currentTitle().value_or(""));
}
std::optional<std::string> Button::titleForState(ControlState state) const { return lookup(titles_, state); }
void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
    store(attributedTitles_, state, std::move(title));
    titleLabel_->setText(currentTitle().value_or(""));
}
std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
    return lookup(attributedTitles_, state);
}
void Button::setImage(std::optional<Image> image, ControlState state) { store(images_, state, std::move(image)); }
std::optional<Image> Button::imageForState(ControlState state) const { return lookup(images_, state); }
void Button::setBackgroundImage(std::optional<Image> image, ControlState state) {
    store(backgroundImages_, state, std::move(image));
}
std::optional<Image> Button::backgroundImageForState(ControlState state) const { return lookup(backgroundImages_, state); }
void Button::setTitleColor(std::optional<Color> color, ControlState state) { store(titleColors_, state, std::move(color)); }
std::optional<Color> Button::titleColorForState(ControlState state) const { return lookup(titleColors_, state); }

std::optional<std::string> Button::currentTitle() const {
    if (auto a = attributedTitleForState(state())) return a->string();
    return titleForState(state());
}
std::optional<Image> Button::currentImage() const { return imageForState(state()); }
std::optional<Image> Button::currentBackgroundImage() const { return backgroundImageForState(state()); }
Color Button::currentTitleColor() const {
    if (auto c = titleColorForState(state())) return *c;
    return type_ == Type::System ? tintColor() : Color::whiteColor();
}

void Button::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    titleLabel_->setText(currentTitle().value_or(""));
}
void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    titleLabel_->setText(currentTitle().value_or(""));
}
void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    titleLabel_->setText(currentTitle().value_or(""));
}

Size Button::sizeThatFits(Size) const {
    Size t = TextMeasurer::current()->measure(currentTitle().value_or(""), titleLabel_->font(), 0, 1);
    Size i = currentImage() ? currentImage()->size() : Size{};
    if (auto bg = currentBackgroundImage()) {
        i.width = std::max(i.width, bg->size().width);
        i.height = std::max(i.height, bg->size().height);
    }
    return {t.width + i.width + contentInsets_.left + contentInsets_.right,
            std::max(t.height, i.height) + contentInsets_.top + contentInsets_.bottom};
}

void Button::describeProperties(std::vector<std::string>& out) const {
    if (auto t = currentTitle()) out.push_back("title=" + quoteText(*t));
    if (auto i = currentImage()) out.push_back("image=" + i->description());
    if (auto i = currentBackgroundImage()) out.push_back("background=" + i->description());
    Control::describeProperties(out);
}

}  // namespace platform::ui
