#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
}

namespace corvanta::ButtonBlock {

// One stored callback: either without arguments or taking the tapped button.
struct Callback {
    std::function<void()> plain;
    std::function<void(const std::shared_ptr<platform::ui::Button>&)> withSender;
};
using Actions = std::map<std::string, Callback>;

// Keeps the action under the event name, replacing an earlier one of that name (of either
// kind); the name "TouchInside" also runs it on every touch-up-inside, once per tap however
// often it is set.
void setAction(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName,
               std::function<void()> block);
void setActionWithSender(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName,
                         std::function<void(const std::shared_ptr<platform::ui::Button>&)> block);
// The argument-less action kept under the name; empty when none (or when it takes the button).
std::function<void()> action(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName);

// The button's whole dictionary (a copy), and its replacement.
Actions actions(const std::shared_ptr<platform::ui::Button>& button);
void setActions(const std::shared_ptr<platform::ui::Button>& button, Actions actions);

// Run what is kept under "TouchInside" now, without or with the button.
void doTouchUpInside(const std::shared_ptr<platform::ui::Button>& button);
void doTouchUpInsideWithSender(const std::shared_ptr<platform::ui::Button>& button);

}  // namespace corvanta::ButtonBlock
