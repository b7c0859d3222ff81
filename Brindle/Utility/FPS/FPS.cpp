#include "Brindle/Utility/FPS/FPS.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

namespace brindle {

namespace {
constexpr const char* kWillResignActive = "UIApplicationWillResignActiveNotification";
constexpr const char* kDidBecomeActive = "UIApplicationDidBecomeActiveNotification";
}  // namespace

std::shared_ptr<FPS> FPS::create() {
    std::shared_ptr<FPS> meter(new FPS());
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<FPS> weak = meter;
    meter->observers_[0] = center.addObserver(weak, kWillResignActive, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->applicationWillResignActiveNotification();
    });
    meter->observers_[1] = center.addObserver(weak, kDidBecomeActive, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->applicationDidBecomeActiveNotification();
    });
    return meter;
}

FPS::~FPS() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (auto token : observers_)
        if (token != 0) center.removeObserver(token);
    if (displayLink_) displayLink_->invalidate();
}

void FPS::open() {
    if (!isEnable_) return;
    makeDisplayLinkIfNeeded();
    setPaused(false);
}

void FPS::close() {
    if (!isEnable_) return;
    makeDisplayLinkIfNeeded();
    setPaused(true);
}

void FPS::applicationWillResignActiveNotification() { close(); }
void FPS::applicationDidBecomeActiveNotification() { open(); }

void FPS::displayLinkHandler() {
    ++count_;
    const double elapsed = timestamp_ - lastTime_;
    if (elapsed < updateInterval_) return;
    lastTime_ = timestamp_;
    const double rate = static_cast<double>(count_) / elapsed;
    count_ = 0;
    if (auto receiver = delegate()) receiver->fps(*this, std::round(rate));
}

bool FPS::isRunning() const { return displayLink_ && displayLink_->isValid(); }

void FPS::makeDisplayLinkIfNeeded() {
    // The link starts paused; nothing to schedule until it runs.
    made_ = true;
}

void FPS::setPaused(bool paused) {
    if (paused) {
        if (displayLink_) displayLink_->invalidate();
        displayLink_.reset();
        return;
    }
    if (isRunning()) return;
    std::weak_ptr<FPS> weak = weak_from_this();
    displayLink_ = platform::Timer::scheduled(1.0 / kScreenRefreshRate, true, [weak] {
        if (auto self = weak.lock()) {
            self->timestamp_ = platform::Clock::now().timeIntervalSinceReferenceDate();
            self->displayLinkHandler();
        }
    });
}

}  // namespace brindle
