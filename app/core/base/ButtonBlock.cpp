#include "app/core/base/ButtonBlock.h"

#include <mutex>

#include "platform/Testing.h"
#include "platform/ui/Button.h"

namespace corvanta::ButtonBlock {

namespace {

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

void run(const Actions& actions, const std::shared_ptr<platform::ui::Button>& sender) {
    auto it = actions.find("TouchInside");
    if (it == actions.end()) return;
    const Callback callback = it->second;  // the action may replace itself
    if (callback.plain) {
        callback.plain();
    } else if (callback.withSender) {
        callback.withSender(sender);
    }
}

// The button's dictionary, made (with its one touch target) on first use. The target looks
// the callback up at tap time, so the latest one runs.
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
    std::weak_ptr<platform::ui::Button> weakButton = button;
    button->addTarget(
        nullptr,
        [actions, weakButton](platform::ui::Control&) {
            if (auto sender = weakButton.lock()) run(*actions, sender);
        },
        platform::ui::ControlEvent::TouchUpInside);
    return actions;
}

}  // namespace

void setAction(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName,
               std::function<void()> block) {
    if (!button) return;
    (*actionsOf(button))[eventName] = Callback{std::move(block), {}};
}

void setActionWithSender(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName,
                         std::function<void(const std::shared_ptr<platform::ui::Button>&)> block) {
    if (!button) return;
    (*actionsOf(button))[eventName] = Callback{{}, std::move(block)};
}

std::function<void()> action(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName) {
    if (!button) return {};
    auto actions = actionsOf(button);
    auto it = actions->find(eventName);
    return it == actions->end() ? std::function<void()>{} : it->second.plain;
}

Actions actions(const std::shared_ptr<platform::ui::Button>& button) {
    if (!button) return {};
    return *actionsOf(button);
}

void setActions(const std::shared_ptr<platform::ui::Button>& button, Actions replacement) {
    if (!button) return;
    *actionsOf(button) = std::move(replacement);
}

void doTouchUpInside(const std::shared_ptr<platform::ui::Button>& button) {
    if (!button) return;
    auto all = actionsOf(button);
    auto it = all->find("TouchInside");
    if (it != all->end() && it->second.plain) {
        const auto callback = it->second.plain;
        callback();
    }
}

void doTouchUpInsideWithSender(const std::shared_ptr<platform::ui::Button>& button) {
    if (!button) return;
    auto all = actionsOf(button);
    auto it = all->find("TouchInside");
    if (it != all->end() && it->second.withSender) {
        const auto callback = it->second.withSender;
        callback(button);
    }
}

}  // namespace corvanta::ButtonBlock
