#include "platform/ui/Nib.h"

#include <mutex>
#include <stdexcept>

namespace platform::ui {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, Nib::Factory> nibs;
};
Registry& registry() {
    static Registry r;
    return r;
}
void awake(const std::shared_ptr<View>& view) {
    view->awakeFromNib();
    for (const auto& sub : std::vector<std::shared_ptr<View>>(view->subviews())) awake(sub);
}
}  // namespace

void NibBuilder::action(const std::shared_ptr<Control>& control, ControlEvent events,
                        std::function<void(void*, Control&)> action) {
    actions_.push_back({control, events, std::move(action)});
}

Nib Nib::named(const std::string& name) {
    if (!exists(name)) throw std::logic_error("Could not load NIB in bundle with name '" + name + "'");
    return Nib(name);
}

NibContents Nib::instantiate(std::shared_ptr<void> owner) const {
    Factory factory;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.nibs.find(name_);
        if (it == r.nibs.end()) throw std::logic_error("Could not load NIB in bundle with name '" + name_ + "'");
        factory = it->second;
    }
    NibBuilder builder;
    NibContents contents;
    contents.topLevel = factory(builder);
    contents.outlets = builder.outlets_;
    std::weak_ptr<void> weak = owner;
    for (auto& a : builder.actions_) {
        auto action = a.action;
        a.control->addTarget(std::weak_ptr<const void>(owner), [weak, action](Control& sender) {
            auto o = weak.lock();
            action(o.get(), sender);
        }, a.events);
    }
    for (auto& v : contents.topLevel) awake(v);
    return contents;
}

void Nib::registerNib(const std::string& name, Factory factory) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.nibs[name] = std::move(factory);
}

bool Nib::exists(const std::string& name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.nibs.count(name) > 0;
}

void Nib::removeAll() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.nibs.clear();
}

}  // namespace platform::ui
