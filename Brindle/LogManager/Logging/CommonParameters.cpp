#include "Brindle/LogManager/Logging/CommonParameters.h"

#include "platform/Shared.h"
#include "platform/Testing.h"

namespace brindle {

namespace {

struct ModuleVariables {
    platform::Guarded<bool> mobileView{true};
    platform::Guarded<std::string> moduleCode{""};
    platform::Guarded<std::string> timeZoneOffsetValue{"19800"};
    platform::Guarded<std::string> logTxtFilePrefix{"Corvanta"};
    platform::Guarded<std::string> defaultLogTxtFile{"log.txt"};
    platform::Guarded<std::string> logFileName{"Varnock_Log_iOS.txt"};

    void reset() {
        mobileView.set(true);
        moduleCode.set("");
        timeZoneOffsetValue.set("19800");
        logTxtFilePrefix.set("Corvanta");
        defaultLogTxtFile.set("log.txt");
        logFileName.set("Varnock_Log_iOS.txt");
    }
};

ModuleVariables& variables() {
    static ModuleVariables* vars = [] {
        auto* made = new ModuleVariables();
        platform::testing::addResetHook("brindle.CommonParameters", [made] { made->reset(); });
        return made;
    }();
    return *vars;
}

}  // namespace

platform::Guarded<bool>& MOBILE_VIEW() { return variables().mobileView; }
platform::Guarded<std::string>& MODULE_CODE() { return variables().moduleCode; }
platform::Guarded<std::string>& TIME_ZONE_OFFSET_VALUE() { return variables().timeZoneOffsetValue; }
platform::Guarded<std::string>& LOG_TXT_FILE_PREFIX() { return variables().logTxtFilePrefix; }
platform::Guarded<std::string>& DEFAULT_LOG_TXT_FILE() { return variables().defaultLogTxtFile; }
platform::Guarded<std::string>& LOG_FILE_NAME() { return variables().logFileName; }

std::shared_ptr<CommonParameters> CommonParameters::sharedInstance() { return platform::shared<CommonParameters>(); }

CommonParameters::CommonParameters() : fileName_(LOG_FILE_NAME().get()) {}

bool CommonParameters::mobileView() const {
    std::lock_guard lock(mutex_);
    return mobileView_;
}

void CommonParameters::setMobileView(bool value) {
    std::lock_guard lock(mutex_);
    mobileView_ = value;
    MOBILE_VIEW().set(value);
}

std::string CommonParameters::moduleCode() const {
    std::lock_guard lock(mutex_);
    return moduleCode_;
}

void CommonParameters::setModuleCode(std::string value) {
    std::lock_guard lock(mutex_);
    moduleCode_ = value;
    MODULE_CODE().set(std::move(value));
}

std::string CommonParameters::logTxtFilePrefix() const {
    std::lock_guard lock(mutex_);
    return logTxtFilePrefix_;
}

void CommonParameters::setLogTxtFilePrefix(std::string value) {
    std::lock_guard lock(mutex_);
    logTxtFilePrefix_ = value;
    LOG_TXT_FILE_PREFIX().set(std::move(value));
}

std::string CommonParameters::fileName() const {
    std::lock_guard lock(mutex_);
    return fileName_;
}

void CommonParameters::setFileName(std::string value) {
    std::lock_guard lock(mutex_);
    fileName_ = value;
    LOG_FILE_NAME().set(std::move(value));
}

}  // namespace brindle
