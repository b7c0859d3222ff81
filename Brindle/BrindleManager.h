#pragma once

#include <atomic>
#include <memory>

namespace brindle {

// The entry class of the speed-test screen. The logging library reads only its print switch.
class BrindleManager {
public:
    static std::shared_ptr<BrindleManager> sharedInstance();
    BrindleManager() = default;

    // Console printing of the library's diagnostics (Utility::textPrint); on until the host says.
    bool printLog() const { return printLog_.load(std::memory_order_relaxed); }
    void setPrintLog(bool on) { printLog_.store(on, std::memory_order_relaxed); }

private:
    std::atomic<bool> printLog_{true};
};

}  // namespace brindle
