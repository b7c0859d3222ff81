#include "app/core/base/ButtonBlock.h"

#include <map>
#include <mutex>

#include "platform/Testing.h"
#include "platform/ui/Button.h"

namespace corvanta::ButtonBlock {

namespace {

using Actions = std::map<std::string, std::function<void()>>;

struct Entry {
    std::weak_ptr<platform::ui::Button> button;
    // Owned by the button's touch target, so the dictionary goes with the button.
    std::weak_ptr<Actions> actions;
};

struct Registry {
    std::mutex mutex;
    std::map<const platform::ui::Button*, Entry> entries;
};

Registry& registry() {
    static Registry* made = [] {
        auto* r = new Registry;
        platform::testing::addResetHook("corvanta.ButtonBlock", [r] {
            std::lock_guard lock(r->mutex);
            r->entries.clear();
        });
        return r;
    }();
    return *made;
}

// The button's dictionary, made (with its touch target) on first use.
std::shared_ptr<Actions> actionsOf(const std::shared_ptr<platform::ui::Button>& button) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto it = r.entries.begin(); it != r.entries.end();) {
        it = it->second.button.expired() ? r.entries.erase(it) : std::next(it);
    }
    auto found = r.entries.find(button.get());
    if (found != r.entries.end() && found->second.button.lock() == button) {
        if (auto actions = found->second.actions.lock()) return actions;
    }
    auto actions = std::make_shared<Actions>();
    r.entries[button.get()] = Entry{button, actions};
    button->addTarget(
        nullptr,
        [actions](platform::ui::Control&) {
            auto it = actions->find("TouchInside");
            if (it == actions->end() || !it->second) return;
            auto run = it->second;  // the action may replace itself
            run();
        },
        platform::ui::ControlEvent::TouchUpInside);
    return actions;
}

}  // namespace

void setAction(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName,
               std::function<void()> block) {
    if (!button) return;
    (*actionsOf(button))[eventName] = std::move(block);
}

std::function<void()> action(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName) {
    if (!button) return {};
    auto actions = actionsOf(button);
    auto it = actions->find(eventName);
    return it == actions->end() ? std::function<void()>{} : it->second;
}

}  // namespace corvanta::ButtonBlock
