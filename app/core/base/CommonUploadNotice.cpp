#include <cstdint>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/session/SettingsBO.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/device/UserNotificationCenter.h"

namespace corvanta {

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

std::string noun(std::int64_t n) { return n == 1 ? L("File") : L("Files"); }

// "%ld %@ %@"
std::string countLine(std::int64_t count, const std::string& word, const std::string& state) {
    return std::to_string(count) + " " + word + " " + state;
}

// "%@ : (%ld)"
std::string stagingLine(const std::string& label, std::int64_t count) {
    return label + " : (" + std::to_string(count) + ")";
}

}  // namespace

std::string Common::getUploadNotificationMessage() {
    const auto app = AppDelegate::shared();
    const std::int64_t uploaded = app->uploadedFiles, failed = app->failedFiles, total = app->totalFiles;
    const bool staging = app->settings && app->settings->flag("IsStagingUpload");
    if (!staging) {
        if (uploaded > 0 && failed > 0)
            return " " + countLine(uploaded, noun(uploaded), L("uploadsuccessfully")) + " \n " +
                   countLine(failed, noun(failed), L("failed"));
        if (failed < 1) return countLine(uploaded, noun(total), L("uploadsuccessfully"));
        return " " + countLine(failed, noun(failed), L("failed"));
    }
    const std::string header = L("documentProgressNotify");
    const auto uploadedLabel = [](std::int64_t n) { return n == 1 ? L("uploadedmedia1") : L("uploadedmedia"); };
    const auto failedLabel = [](std::int64_t n) { return n == 1 ? L("failedmedia1") : L("failedmedia"); };
    if (uploaded > 0 && failed > 0)
        return header + "\n" + stagingLine(uploadedLabel(uploaded), uploaded) + "\n" +
               stagingLine(failedLabel(failed), failed);
    if (failed < 1) return header + "\n" + stagingLine(uploadedLabel(total), uploaded);
    return header + "\n" + stagingLine(failedLabel(failed), failed);
}

void Common::showLocalNotificationWithMessage() {
    const std::string message = getUploadNotificationMessage();
    platform::device::NotificationRequest request;
    request.identifier = "uploadSuccessIdentifier";
    request.body = message;
    request.categoryIdentifier = "Upload Category";
    request.defaultSound = true;
    request.triggerInterval = 2.0;
    request.repeats = false;
    platform::device::UserNotificationCenter::shared()->add(
        request, [message](const std::optional<std::string>& error) {
            if (error) {
                TracerManager::TraceInfo("API", "Common", "showLocalNotificationWithMessage", "LOW", 0, *error,
                                         message, "EX", "ERROR", "LOCAL NOTIFICATION (Media Files) : Uploading Failed.",
                                         platform::Value());
                platform::debugLog("Local Notification failed");
            } else {
                TracerManager::TraceInfo("API", "Common", "showLocalNotificationWithMessage", "LOW", 0, std::any(),
                                         message, "EX", "INFO", "LOCAL NOTIFICATION (Media Files) : Uploading Done.",
                                         platform::Value());
                platform::debugLog("Local Notification succeeded");
            }
        });
    AppDelegate::shared()->reserUploadCounts();
}

}  // namespace corvanta
