#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DebugLog.h"

namespace platform::testing {

// Collects the debug log's lines for one test. Lines also come from background queues (the day
// log's writer) and may arrive after the test body ends, so the sink shares its store instead of
// pointing at the test's locals.
class DebugLogCapture {
public:
    DebugLogCapture() : state_(std::make_shared<State>()) {
        platform::setDebugLogSink([state = state_](const std::string& line) {
            std::lock_guard lock(state->mutex);
            state->lines.push_back(line);
        });
    }
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(state_->mutex);
        return state_->lines;
    }
    void clear() {
        std::lock_guard lock(state_->mutex);
        state_->lines.clear();
    }
    bool contains(const std::string& line) const {
        std::lock_guard lock(state_->mutex);
        return std::find(state_->lines.begin(), state_->lines.end(), line) != state_->lines.end();
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform::testing
