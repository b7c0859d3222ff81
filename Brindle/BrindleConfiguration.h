#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace brindle {

// Settings of the speed-test screen that the host fills; each stays until set again. Read
// from background work, so every access takes the lock.
class BrindleConfiguration {
public:
    using Texts = std::map<std::string, std::string>;

    static std::shared_ptr<BrindleConfiguration> sharedInstance();
    BrindleConfiguration() = default;

    // The product the host is; compared exactly with ProductName raw values.
    std::optional<std::string> productName() const;
    void setProductName(std::optional<std::string> name);

    // The device's place: "City" and "Country".
    Texts addressDetails() const;
    void setAddressDetails(Texts details);
    // Whether the screen shows its menu button; NO until set.
    bool showMenuButton() const;
    void setShowMenuButton(bool show);
    // The screen's texts by key.
    Texts localizationDetails() const;
    void setLocalizationDetails(Texts texts);
    // What the screen calls to test the connection to the tools service.
    std::optional<std::string> testNetworkUrl() const;
    void setTestNetworkUrl(std::optional<std::string> url);
    // The date format of the server's date strings.
    std::optional<std::string> serverDateFormat() const;
    void setServerDateFormat(std::optional<std::string> format);

private:
    mutable std::mutex mutex_;
    std::optional<std::string> productName_;
    Texts addressDetails_;
    bool showMenuButton_ = false;
    Texts localizationDetails_;
    std::optional<std::string> testNetworkUrl_;
    std::optional<std::string> serverDateFormat_;
};

}  // namespace brindle
