#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The debug console (the phone's console log). Lines go to stderr unless a sink is set; the
// app points the sink where it wants the lines, tests read what the code under test reports.
void debugLog(std::string_view line);

// Replaces the sink (an empty function restores stderr). Dropped at process reset.
void setDebugLogSink(std::function<void(const std::string&)> sink);

}  // namespace platform
