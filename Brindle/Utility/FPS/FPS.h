#pragma once

#include <cstdint>
#include <memory>

#include "Brindle/Utility/FPS/FPSDelegate.h"

namespace platform {
class Timer;
}

namespace brindle {

// Counts screen refreshes and reports the frame rate to its delegate once per update
// interval. Pauses while the application is inactive and resumes when it becomes active.
// The refreshes come from a main-loop timer at the screen's rate, stamped with app time.
class FPS : public std::enable_shared_from_this<FPS> {
public:
    static constexpr double kScreenRefreshRate = 60.0;

    // Made through create() so the application observers can hold it weakly.
    static std::shared_ptr<FPS> create();
    virtual ~FPS();

    bool isEnable() const { return isEnable_; }
    void setIsEnable(bool enable) { isEnable_ = enable; }
    double updateInterval() const { return updateInterval_; }
    void setUpdateInterval(double seconds) { updateInterval_ = seconds; }
    std::shared_ptr<FPSDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FPSDelegate> delegate) { delegate_ = std::move(delegate); }

    // Only while isEnable(): start or pause the refresh source (made, paused, on first use).
    virtual void open();
    virtual void close();
    virtual void applicationWillResignActiveNotification();
    virtual void applicationDidBecomeActiveNotification();
    // One screen refresh.
    virtual void displayLinkHandler();

    // Whether the refresh source exists and is running.
    bool hasDisplayLink() const { return made_; }
    bool isRunning() const;

protected:
    FPS() = default;

private:
    void makeDisplayLinkIfNeeded();
    void setPaused(bool paused);

    bool isEnable_ = true;
    double updateInterval_ = 1.0;
    std::weak_ptr<FPSDelegate> delegate_;
    bool made_ = false;
    std::shared_ptr<platform::Timer> displayLink_;  // running while set
    std::int64_t count_ = 0;
    double lastTime_ = 0.0;
    double timestamp_ = 0.0;
    std::uint64_t observers_[2] = {0, 0};
};

}  // namespace brindle
