#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform::device {

// The analytics event logger. Each event is appended as one JSON line
// {"name": ..., "parameters": {...}, "time": <seconds since 2001>} to a file under the data
// root; failures stay inside the logger. Events logged by this process are also kept in
// memory for inspection. A shared instance (fresh for each test).
class Analytics {
public:
    struct Event {
        std::string name;
        Value::Dictionary parameters;
    };

    static std::shared_ptr<Analytics> shared();

    void logEvent(const std::string& name, const Value::Dictionary& parameters);

    // The file the events go to.
    static std::filesystem::path eventsFile();
    // Controls.
    std::vector<Event> loggedEvents() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace platform::device
