// The session header written at sign-in and the application information block.
#include <cstdio>

#include "Brindle/Hardware/DeviceType.h"
#include "Brindle/Hardware/Hardware.h"
#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "Brindle/LogManager/Logging/LogTracer.h"
#include "platform/Bundle.h"
#include "platform/ui/Screen.h"

namespace brindle {

namespace {

std::string appVersion() {
    const platform::Value version = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    return version.isString() ? *version.stringPtr() : std::string();
}

std::string resolutionText() {
    const auto pixels = platform::ui::Screen::nativeBounds();
    const auto points = platform::ui::Screen::bounds();
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.fx%.f(pixels) %.fx%.f(logical)", pixels.width(), pixels.height(),
                  points.width(), points.height());
    return buffer;
}

std::string orNA(const std::string& value) { return value.empty() ? "NA" : value; }

}  // namespace

void LogTracer::trace(const std::optional<std::string>& withUser, const std::string& withCompany,
                      const std::string& withserviceCenter, const std::string& serviceURL) {
    if (!withUser || withUser->empty()) return;
    std::string block = "\n" + std::string(29, '*') + " " + LOG_TXT_FILE_PREFIX().get() + " Diagnostics Details " +
                        std::string(30, '*');
    block += "\nUSER : " + *withUser;
    block += MOBILE_VIEW().get() ? "\nTRANSACTION MODE: MOBILE" : "\nTRANSACTION MODE: WEB";
    block += "\nCOMPANY : " + orNA(withCompany);
    block += "\nSERVICE CENTER : " + orNA(withserviceCenter);
    if (!serviceURL.empty()) {
        setServiceCenterUrl(serviceURL);
        block += "\nSERVICE URL : " + serviceURL;
    } else {
        block += "\nSERVICE URL : NA";
    }
    block += "\nAPP VERSION : " + appVersion();
    block += "\nDEVICE INFO: " + getDeviceName() + " - " + Hardware::systemName() + " " + Hardware::systemVersion();
    block += "\nDEVICE RESOLUTION: " + resolutionText();
    CommonParameters::sharedInstance()->setFileName(kRequestLog);
    BrindleLogManager::shared()->dumpData(kRequestLog, block);
}

std::string LogTracer::getAppInfo() {
    const std::string stars(20, '*');
    std::string block = "\n" + stars + " " + LOG_TXT_FILE_PREFIX().get() + " Diagnostics Details " + stars;
    block += "\nUSER : NA";
    block += "\nCOMPANY : NA";
    block += "\nSERVICE CENTER : NA";
    block += "\nSERVICE URL : " + orNA(serviceCenterUrl());
    block += "\nAPP VERSION : " + appVersion();
    block += "\nDEVICE INFO: " + getDeviceName() + " - " + Hardware::systemName() + " " + Hardware::systemVersion();
    block += "\nDEVICE RESOLUTION: " + resolutionText() + "\n\n";
    return block;
}

std::string LogTracer::getDeviceName() { return mapToDevice(); }

std::string LogTracer::mapToDevice() { return DeviceType::current().displayName(); }

}  // namespace brindle
