#pragma once

namespace corvanta {

// Told by the begin-travel screen once travel has started (or failed to).
class BeginTravelDelegate {
public:
    virtual ~BeginTravelDelegate() = default;
    virtual void beginTravelSuccess(bool started) = 0;
};

}  // namespace corvanta
