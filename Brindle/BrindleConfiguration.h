#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace brindle {

// Settings of the speed-test screen that the host fills. Read from background work, so
// every access takes the lock.
class BrindleConfiguration {
public:
    static std::shared_ptr<BrindleConfiguration> sharedInstance();
    BrindleConfiguration() = default;

    // The product the host is; compared exactly with ProductName raw values.
    std::optional<std::string> productName() const;
    void setProductName(std::optional<std::string> name);

private:
    mutable std::mutex mutex_;
    std::optional<std::string> productName_;
};

}  // namespace brindle
