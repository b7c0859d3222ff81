#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

// The details of one log report, filled by the host. Fields may change while a report runs
// on a background queue, so every access takes the model's lock.
class LogEmailModel {
public:
    static std::shared_ptr<LogEmailModel> create() { return std::make_shared<LogEmailModel>(); }
    LogEmailModel() = default;

#define BRINDLE_LOG_EMAIL_FIELD(Type, name, Name)          \
    Type name() const {                                    \
        std::lock_guard lock(mutex_);                      \
        return name##_;                                    \
    }                                                      \
    void set##Name(Type value) {                           \
        std::lock_guard lock(mutex_);                      \
        name##_ = std::move(value);                        \
    }

    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, buildNumber, BuildNumber)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, versionNumber, VersionNumber)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, userId, UserId)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, userName, UserName)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, company, Company)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, serviceCenter, ServiceCenter)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, serviceUrl, ServiceUrl)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::vector<std::string>>, emailList, EmailList)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, subject, Subject)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, appName, AppName)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, fileName, FileName)
    BRINDLE_LOG_EMAIL_FIELD(std::vector<std::filesystem::path>, sqlDbPaths, SqlDbPaths)
    BRINDLE_LOG_EMAIL_FIELD(std::optional<std::string>, tenantCode, TenantCode)

#undef BRINDLE_LOG_EMAIL_FIELD

private:
    mutable std::mutex mutex_;
    std::optional<std::string> buildNumber_;
    std::optional<std::string> versionNumber_;
    std::optional<std::string> userId_;
    std::optional<std::string> userName_;
    std::optional<std::string> company_;
    std::optional<std::string> serviceCenter_;
    std::optional<std::string> serviceUrl_;
    std::optional<std::vector<std::string>> emailList_;
    std::optional<std::string> subject_;
    std::optional<std::string> appName_;
    std::optional<std::string> fileName_;
    std::vector<std::filesystem::path> sqlDbPaths_;
    std::optional<std::string> tenantCode_;
};

}  // namespace brindle
