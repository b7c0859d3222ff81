#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvanta {

// The app's debug console (the phone's console log). Lines go to stderr unless a sink is set;
// tests set one to read what the store helpers report.
void debugLog(std::string_view line);

// Replaces the sink (an empty function restores stderr). Dropped at process reset.
void setDebugLogSink(std::function<void(const std::string&)> sink);

}  // namespace corvanta
