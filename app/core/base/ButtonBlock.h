#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
}

namespace corvanta::ButtonBlock {

// Keeps the action under the event name, replacing an earlier one of that name; the name
// "TouchInside" also runs it on every touch-up-inside.
void setAction(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName,
               std::function<void()> block);
// The action kept under the name; empty when none.
std::function<void()> action(const std::shared_ptr<platform::ui::Button>& button, const std::string& eventName);

}  // namespace corvanta::ButtonBlock
