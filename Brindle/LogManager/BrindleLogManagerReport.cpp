#include <cstdio>
#include <iostream>

#include "Brindle/BrindleConfiguration.h"
#include "Brindle/Hardware/DeviceType.h"
#include "Brindle/Hardware/Hardware.h"
#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/LogManager/Logging/LogTypes.h"
#include "Brindle/Utility/Zipping/Zipping.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/device/MailComposer.h"
#include "platform/device/ShareSheet.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace brindle {

namespace fs = std::filesystem;
using platform::device::MailComposeResult;
using platform::device::MailComposer;

namespace {

constexpr const char* kDefaultFileName = "Diagnostics.zip";
constexpr const char* kAttachmentMimeType = "application/json";
constexpr const char* kMailActivityType = "UIActivityTypeMail";

// Targets that make no sense for a diagnostics report.
const std::vector<std::string>& excludedActivityTypes() {
    static const std::vector<std::string> types = {
        "UIActivityTypeAirDrop",
        "UIActivityTypePrint",
        "UIActivityTypeAssignToContact",
        "UIActivityTypeSaveToCameraRoll",
        "UIActivityTypeAddToReadingList",
        "UIActivityTypePostToVimeo",
        "UIActivityTypePostToFacebook",
        "UIActivityTypePostToTwitter",
        "UIActivityTypePostToWeibo",
        "UIActivityTypeMessage",
        "UIActivityTypeCopyToPasteboard",
        "UIActivityTypePostToFlickr",
        "UIActivityTypePostToTencentWeibo",
        "UIActivityTypeOpenInIBooks",
        "UIActivityTypeMarkupAsPDF",
        "com.apple.reminders.RemindersEditorExtension",
        "com.apple.mobilenotes.SharingExtension",
        "net.whatsapp.WhatsApp.ShareExtension",
        "pinterest.ShareExtension",
        "com.facebook.Messenger.ShareExtension",
        "com.tinyspeck.chatlyio.share",
        "ph.telegra.Telegraph.Share",
        "com.google.Drive.ShareExtension",
        "com.toyopagroup.picaboo.share",
        "wefwef.YammerShare",
        "com.fogcreek.trello.trelloshare",
        "com.linkedin.LinkedIn.ShareExtension",
        "com.hammerandchisel.discord.Share",
        "com.riffsy.RiffsyKeyboard.RiffsyShareExtension",
        "com.google.hangouts.ShareExtension",
        "com.ifttt.ifttt.share",
    };
    return types;
}

std::string replacingAll(std::string text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The composer keeps its delegate weakly; this forwards to the manager while it lives.
class MailComposeForwarder : public platform::device::MailComposerDelegate {
public:
    explicit MailComposeForwarder(std::weak_ptr<BrindleLogManager> manager) : manager_(std::move(manager)) {}
    void mailComposeControllerDidFinish(MailComposer& composer, MailComposeResult result,
                                        const std::optional<platform::Error>& error) override {
        if (auto manager = manager_.lock()) manager->mailComposeController(composer, result, error);
    }

private:
    std::weak_ptr<BrindleLogManager> manager_;
};

}  // namespace

std::string BrindleLogManager::reportBody(const LogEmailModel& details) const {
    const auto product = BrindleConfiguration::sharedInstance()->productName();
    const bool warehouse = product && *product == rawValue(ProductName::Stellin);

    const auto& device = DeviceType::current().displayName();
    const std::string deviceText = device + " - " + Hardware::systemName() + " " + Hardware::systemVersion();
    const auto pixels = platform::ui::Screen::nativeBounds().size;
    const auto points = platform::ui::Screen::bounds().size;
    char resolution[160];
    std::snprintf(resolution, sizeof resolution, "%.fx%.f(pixels) %.fx%.f(logical)", pixels.width, pixels.height,
                  points.width, points.height);

    std::string body;
    body += details.appName().value_or("") + " Diagnostics details :\n";
    body += "\n";
    body += "\u2022 User : " + details.userId().value_or("") + " - " + details.userName().value_or("N/A") + "\n";
    body += "\u2022 Company : " + details.company().value_or("") + "\n";
    if (warehouse) {
        body += "\u2022 Warehouse : " + details.serviceCenter().value_or("") + "\n";
        body += "\u2022 Tenant Code : " + details.tenantCode().value_or("N/A") + "\n";
    } else {
        body += "\u2022 Service Center : " + details.serviceCenter().value_or("") + "\n";
    }
    body += "\u2022 Service URL : " + details.serviceUrl().value_or("") + "\n";
    body += "\u2022 App Version : " + details.versionNumber().value_or("N/A") + "\n";
    body += "\u2022 Device Info : " + deviceText + "\n";
    body += "\u2022 Device Resolution : " + std::string(resolution) + "\n\n";
    return body;
}

std::shared_ptr<LogEmailModel> BrindleLogManager::emailDetails() const {
    std::lock_guard lock(reportMutex_);
    return emailDetails_;
}

void BrindleLogManager::appendZipFileUrl(const fs::path& url) {
    std::lock_guard lock(zipMutex_);
    zipFileUrls_.push_back(url);
}

void BrindleLogManager::emailLogs(const std::shared_ptr<platform::ui::ViewController>& topViewController,
                                  const std::shared_ptr<LogEmailModel>& emailDetails, bool isDefaultMailClientEnabled,
                                  LogReportCompletion completion) {
    deleteZip();
    const auto details = emailDetails ? emailDetails : LogEmailModel::create();
    {
        std::lock_guard lock(reportMutex_);
        emailDetails_ = details;
    }
    auto mail = MailComposer::create();
    auto self = shared_from_this();
    platform::DispatchQueue::global(platform::DispatchQueue::QoS::Background)->async(
        [self, presenter = topViewController, details, useMail = isDefaultMailClientEnabled,
         completion = std::move(completion), mail] {
            const auto documents = platform::Paths::documents();
            const auto body = self->reportBody(*details);
            if (!useMail) {
                self->emailLogsWithActivityController(body, details->subject().value_or(""), details, presenter,
                                                      [completion](bool success, MailComposeResult result) {
                                                          if (completion) completion(success, result);
                                                      });
                return;
            }
            auto fail = [&completion] {
                if (completion) completion(false, MailComposeResult::Failed);
            };
            if (!MailComposer::canSendMail()) return fail();

            {
                std::lock_guard lock(self->reportMutex_);
                if (!self->mailDelegate_) self->mailDelegate_ = std::make_shared<MailComposeForwarder>(self);
                mail->setMailComposeDelegate(self->mailDelegate_);
            }
            mail->setToRecipients(details->emailList().value_or(std::vector<std::string>{}));
            mail->setSubject(details->subject().value_or(""));
            mail->setMessageBody(body, false);

            auto logs = URL::zip(documents / self->logRoute());
            if (!logs) return fail();
            self->appendZipFileUrl(*logs);
            self->attachEmailFile(*logs, details->appName().value_or("") + "_" + details->fileName().value_or(kDefaultFileName),
                                  mail.get());
            for (const auto& database : details->sqlDbPaths()) {
                auto archive = URL::zip(database);
                if (!archive) return fail();
                self->appendZipFileUrl(*archive);
                self->attachEmailFile(*archive, replacingAll(database.filename().string(), ".sqlite", "sqlite.zip"),
                                      mail.get());
            }

            platform::DispatchQueue::main()->async([presenter, mail, completion] {
                if (presenter) presenter->present(mail, true);
                auto shared = BrindleLogManager::shared();
                std::lock_guard lock(shared->reportMutex_);
                shared->finishedCallBack_ = completion;
            });
        });
}

void BrindleLogManager::emailLogsWithActivityController(const std::string& body, const std::string& subject,
                                                        const std::shared_ptr<LogEmailModel>& emailDetails,
                                                        const std::shared_ptr<platform::ui::ViewController>& controller,
                                                        LogReportCompletion completion) {
    (void)subject;  // the sheet reads the subject from the stored details
    const auto details = emailDetails ? emailDetails : LogEmailModel::create();
    const auto logsFolder = platform::Paths::documents() / logRoute();
    {
        std::lock_guard lock(reportMutex_);
        emailBodyContent_ = body;
    }
    setZipFileUrls({});

    // A failed archive is reported once, here; the sheet still offers what was made.
    bool failed = false;
    if (auto logs = URL::zip(logsFolder); !logs) {
        failed = true;
    } else {
        appendZipFileUrl(modifyLastPathComponentWith(details->fileName().value_or(kDefaultFileName), *logs));
        for (const auto& database : details->sqlDbPaths()) {
            auto archive = URL::zip(database);
            if (!archive) {
                failed = true;
                break;
            }
            appendZipFileUrl(modifyLastPathComponentWith(database.filename().string() + ".zip", *archive));
        }
    }
    if (failed && completion) completion(false, MailComposeResult::Failed);

    auto self = shared_from_this();
    platform::DispatchQueue::main()->async([self, controller, completion, failed] {
        std::vector<platform::device::ShareItem> items;
        for (const auto& url : self->zipFileUrls()) items.push_back(platform::device::ShareItem::ofFile(url));
        // The sheet takes one text for every target: the plain body, as mail gets it.
        items.push_back(platform::device::ShareItem::ofText(self->activityViewControllerItemForActivityType(std::nullopt)));
        auto sheet = platform::device::ShareSheet::create(std::move(items));
        sheet->setExcludedActivityTypes(excludedActivityTypes());
        sheet->setCompletionWithItemsHandler(
            [self, completion, failed](std::optional<std::string>, bool completed, const std::optional<platform::Error>& error) {
                self->deleteZip();
                if (failed || !completion) return;
                if (error)
                    completion(false, MailComposeResult::Failed);
                else if (completed)
                    completion(true, MailComposeResult::Sent);
                else
                    completion(false, MailComposeResult::Cancelled);
            });
        if (controller) controller->present(sheet, true);
    });
}

fs::path BrindleLogManager::modifyLastPathComponentWith(const std::string& fileName, const fs::path& fileURL) {
    const fs::path destination = fileURL.parent_path() / fileName;
    if (destination == fileURL) return destination;
    // An archive of an earlier report under the same name must not be sent in place of this one.
    if (platform::FileManager::fileExists(destination)) (void)platform::FileManager::removeItem(destination);
    if (auto moved = platform::FileManager::moveItem(fileURL, destination); !moved)
        std::cout << "File Changes failed" << std::endl;
    return destination;
}

void BrindleLogManager::attachEmailFile(const fs::path& filePath, const std::string& fileName, MailComposer* mail) {
    auto data = platform::FileManager::contents(filePath);
    if (!data) return;
    if (mail) mail->addAttachmentData(std::move(*data), kAttachmentMimeType, fileName);
}

void BrindleLogManager::mailComposeController(MailComposer& controller, MailComposeResult result,
                                              const std::optional<platform::Error>& error) {
    (void)error;
    controller.dismiss(true);
    deleteZip();
    auto shared = BrindleLogManager::shared();
    LogReportCompletion callback;
    {
        std::lock_guard lock(shared->reportMutex_);
        callback = shared->finishedCallBack_;
    }
    if (!callback) return;
    const bool success = result == MailComposeResult::Saved || result == MailComposeResult::Sent;
    callback(success, result);
}

std::string BrindleLogManager::activityViewControllerPlaceholderItem() const {
    auto details = emailDetails();
    return details ? details->subject().value_or("") : std::string();
}

std::string BrindleLogManager::activityViewControllerItemForActivityType(
    const std::optional<std::string>& activityType) const {
    const std::string type = activityType.value_or(kMailActivityType);
    std::string body;
    {
        std::lock_guard lock(reportMutex_);
        body = emailBodyContent_;
    }
    if (type == kOutlookActivityType) return "\r <html><body><p>" + replacingAll(body, "\n", "<br>") + "</p></body></html>";
    return body;
}

std::string BrindleLogManager::activityViewControllerSubjectForActivityType(
    const std::optional<std::string>& activityType) const {
    (void)activityType;
    return activityViewControllerPlaceholderItem();
}

}  // namespace brindle
