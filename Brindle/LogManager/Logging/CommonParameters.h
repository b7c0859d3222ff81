#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/Guarded.h"

namespace brindle {

// Process-wide logging variables. Linked code reads and writes them directly; the app only
// through CommonParameters. Between tests they go back to their initial values.
platform::Guarded<bool>& MOBILE_VIEW();                   // true
platform::Guarded<std::string>& MODULE_CODE();            // ""
platform::Guarded<std::string>& TIME_ZONE_OFFSET_VALUE(); // "19800"
platform::Guarded<std::string>& LOG_TXT_FILE_PREFIX();    // "Corvanta"
platform::Guarded<std::string>& DEFAULT_LOG_TXT_FILE();   // "log.txt"
platform::Guarded<std::string>& LOG_FILE_NAME();          // "Varnock_Log_iOS.txt"

// The logging settings object. Every assignment through a setter is also copied into its
// module-level variable; creating the object copies nothing.
class CommonParameters {
public:
    static std::shared_ptr<CommonParameters> sharedInstance();
    // fileName starts as LOG_FILE_NAME holds it now.
    CommonParameters();

    bool mobileView() const;
    void setMobileView(bool value);
    std::string moduleCode() const;
    void setModuleCode(std::string value);
    std::string logTxtFilePrefix() const;
    void setLogTxtFilePrefix(std::string value);
    std::string fileName() const;
    void setFileName(std::string value);

private:
    mutable std::mutex mutex_;
    bool mobileView_ = true;
    std::string moduleCode_;
    std::string logTxtFilePrefix_;
    std::string fileName_;
};

}  // namespace brindle
