#pragma once

namespace brindle {

class FPS;

// Receiver of a frame-rate meter's reports.
class FPSDelegate {
public:
    virtual ~FPSDelegate() = default;
    // The rate over the last update interval, rounded to a whole number. Optional.
    virtual void fps(FPS& fps, double currentFPS) {
        (void)fps;
        (void)currentFPS;
    }
};

}  // namespace brindle
