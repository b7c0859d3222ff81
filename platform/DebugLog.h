#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The debug console (the phone's console log). With a sink set every line goes to the sink; the
// app points it at its log files, tests read what the code under test reports. Without a sink a
// line reaches stderr only when the person running the program asked for it (CORVANTA_DEBUG=1),
// so that benchmark and test output stays readable.
void debugLog(std::string_view line);

// Replaces the sink (an empty function restores the default). Dropped at process reset.
void setDebugLogSink(std::function<void(const std::string&)> sink);

// True when CORVANTA_DEBUG is set to anything but "" or "0".
bool debugEchoRequested();

// Writes `line` and a newline to stderr in one piece, so lines of different threads stay apart.
void writeDebugLineToStderr(std::string_view line);

}  // namespace platform
