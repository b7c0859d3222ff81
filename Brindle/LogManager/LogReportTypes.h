#pragma once

// What the log report and the diagnosis records of BrindleLogManager name in its header,
// declared without pulling in the screens.

#include <functional>
#include <map>
#include <string>

#include "Brindle/LogManager/LogEmailModel.h"
#include "platform/Error.h"

namespace platform::ui {
class ViewController;
}

namespace platform::device {
class MailComposer;
class MailComposerDelegate;
enum class MailComposeResult;
}  // namespace platform::device

namespace brindle {

// The end of a log report: whether it went out, and how the composer or share sheet ended.
using LogReportCompletion = std::function<void(bool success, platform::device::MailComposeResult result)>;

}  // namespace brindle
