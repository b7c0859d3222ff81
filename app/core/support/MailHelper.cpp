#include "app/core/support/MailHelper.h"

#include "app/core/base/Common.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "platform/device/ShareSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace corvanta {

namespace device = platform::device;
using platform::Value;

namespace {

std::string text(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

bool hasData(const Value& attachment) { return attachment.contains("data") && !attachment["data"].isNull(); }

Value::Bytes dataOf(const Value& attachment) {
    const Value& data = attachment["data"];
    if (auto bytes = data.asBytes()) return *bytes;
    if (const auto* s = data.stringPtr()) return Value::Bytes(s->begin(), s->end());
    return {};
}

// Documents/<name>; nothing for a name that would leave the folder.
std::optional<std::filesystem::path> documentFile(const std::string& name) {
    return platform::SafePath::joinName(platform::Paths::documents(), name);
}

}  // namespace

std::shared_ptr<MailHelper> MailHelper::create() { return std::make_shared<MailHelper>(); }

const std::vector<std::string>& MailHelper::excludedActivityTypes() {
    static const std::vector<std::string> types{
        "com.apple.UIKit.activity.AirDrop",
        "com.apple.UIKit.activity.Print",
        "com.apple.UIKit.activity.AssignToContact",
        "com.apple.UIKit.activity.SaveToCameraRoll",
        "com.apple.UIKit.activity.AddToReadingList",
        "com.apple.UIKit.activity.PostToVimeo",
        "com.apple.UIKit.activity.PostToFacebook",
        "com.apple.UIKit.activity.PostToTwitter",
        "com.apple.UIKit.activity.PostToWeibo",
        "com.apple.UIKit.activity.Message",
        "com.apple.UIKit.activity.Print",
        "com.apple.UIKit.activity.CopyToPasteboard",
        "com.apple.UIKit.activity.AssignToContact",
        "com.apple.UIKit.activity.PostToFlickr",
        "com.apple.UIKit.activity.TencentWeibo",
        "com.apple.UIKit.activity.OpenInIBooks",
        "com.apple.UIKit.activity.MarkupAsPDF",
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

void MailHelper::sendMailWithSubject(const std::string& subject, const std::string& body,
                                     const Value::List& attachmentFiles, const Recipients& torecipients,
                                     const Recipients& ccrecipients,
                                     const std::shared_ptr<platform::ui::ViewController>& delgate,
                                     Completion completion) {
    completionBlock_ = std::move(completion);
    auto self = shared_from_this();
    std::weak_ptr<platform::ui::ViewController> presenter = delgate;
    platform::DispatchQueue::main()->async([self, subject, body, attachmentFiles, torecipients, ccrecipients,
                                            presenter] {
        if (!device::MailComposer::canSendMail()) {
            Common::showAlert(text("ATError"), text("EmailErrorMsg"), text("Settings"), text("Cancel"),
                              kNoMailAccountTag);
            return;
        }
        auto composer = device::MailComposer::create();
        self->mailController_ = composer;
        composer->setMailComposeDelegate(self);
        composer->setSubject(subject);
        composer->setMessageBody(body, false);
        for (const auto& attachment : attachmentFiles) {
            if (!hasData(attachment)) continue;
            composer->addAttachmentData(dataOf(attachment), attachment["mimetype"].stringValue(),
                                        attachment["filename"].stringValue());
        }
        if (torecipients && !torecipients->empty()) composer->setToRecipients(*torecipients);
        if (ccrecipients && !ccrecipients->empty()) composer->setCcRecipients(*ccrecipients);
        composer->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
        auto screen = presenter.lock();
        // A screen covered by another on its stack (the diagnostics screen under the speed
        // test) cannot present; its stack's visible screen does it instead.
        if (screen && !screen->isInWindowHierarchy())
            if (auto nav = screen->navigationController(); nav && nav->isInWindowHierarchy()) screen = nav;
        if (screen) screen->present(composer, true);
    });
}

void MailHelper::mailComposeControllerDidFinish(device::MailComposer& composer, device::MailComposeResult result,
                                                const std::optional<platform::Error>& error) {
    auto self = shared_from_this();
    auto controller = std::static_pointer_cast<device::MailComposer>(composer.shared_from_this());
    platform::DispatchQueue::main()->async([self, controller, result, error] {
        controller->dismiss(false, [self, result, error] {
            std::string title, message;
            switch (result) {
            case device::MailComposeResult::Cancelled:
                title = text("Information");
                message = text("EmailCancelled");
                break;
            case device::MailComposeResult::Saved:
                title = text("EventSuccess");
                message = text("EmailSave");
                break;
            case device::MailComposeResult::Sent:
                title = text("EventSuccess");
                message = text("EmailSent");
                break;
            case device::MailComposeResult::Failed:
                title = text("ATError");
                message = text("EmailFailure") + " " + (error ? error->localizedDescription() : std::string());
                break;
            }
            self->isEmailSent_ = result == device::MailComposeResult::Sent;
            self->mailController_.reset();
            Common::showAlert(title, message, std::weak_ptr<AlertDelegate>(self), text("AlertButtonTitle1"), "",
                              kResultAlertTag);
        });
    });
}

void MailHelper::dismissScreen() {
    platform::debugLog("dismissScreen");
    // The caller usually drops this helper in its completion.
    auto self = shared_from_this();
    auto completion = completionBlock_;
    if (completion) completion(isEmailSent_);
}

void MailHelper::sendMailInActivityControllerWithSubject(const std::string& subject, const std::string& body,
                                                         const Value::List& attachmentFiles,
                                                         const std::shared_ptr<Common>& delgate,
                                                         Completion completion) {
    std::vector<device::ShareItem> items;
    for (const auto& attachment : attachmentFiles) {
        if (!hasData(attachment)) continue;
        if (auto file = documentFile(attachment["filename"].stringValue())) items.push_back(device::ShareItem::ofFile(*file));
    }
    items.push_back(device::ShareItem::ofText(body));
    subject_ = subject;
    auto sheet = device::ShareSheet::create(std::move(items));
    sheet->setTitle(subject);
    sheet->setSubject(subject);
    sheet->setExcludedActivityTypes(excludedActivityTypes());
    std::weak_ptr<Common> presenter = delgate;
    sheet->setCompletionWithItemsHandler([presenter, completion](std::optional<std::string> activityType,
                                                                  bool completed,
                                                                  const std::optional<platform::Error>& error) {
        if (completed) {
            platform::debugLog("Shared by activity " + activityType.value_or("(null)"));
            if (completion) completion(true);
            return;
        }
        auto screen = presenter.lock();
        if (error) {
            // One alert and one answer: the failure says more than the plain cancellation.
            const auto& info = error->userInfo();
            auto reason = info.find("NSLocalizedFailureReason");
            platform::debugLog("An Error Occured: " + error->localizedDescription() + ", " +
                               (reason == info.end() ? std::string("(null)") : reason->second.stringValue()));
            if (screen)
                screen->showAlert(text("ATError"), text("EmailFailure") + " " + error->localizedDescription(), nullptr,
                                  text("AlertButtonTitle1"), "", kInformationTag, false);
        } else {
            platform::debugLog("ShareSheet was closed");
            if (screen)
                screen->showAlert(text("Information"), text("EmailCancelled"), nullptr, text("AlertButtonTitle1"), "",
                                  kInformationTag, false);
        }
        if (completion) completion(!activityType.has_value());
    });
    sheet->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    if (delgate) delgate->present(sheet, true);
}

void MailHelper::saveFile(const Value::Bytes& data, const std::string& name, const std::string& mimeType,
                          Completion completion) {
    (void)mimeType;
    auto file = documentFile(name);
    if (!file) {
        platform::debugLog("SaveFile error refused file name " + name);
    } else if (auto written = platform::FileManager::writeAtomically(*file, data); !written) {
        platform::debugLog("SaveFile error " + written.error().localizedDescription());
    }
    if (completion) completion(true);
}

void MailHelper::removeFiles(const Value::List& attachmentFiles) {
    for (const auto& attachment : attachmentFiles) {
        if (!hasData(attachment)) continue;
        auto file = documentFile(attachment["filename"].stringValue());
        if (!file || !platform::FileManager::fileExists(*file)) continue;
        if (auto removed = platform::FileManager::removeItem(*file); !removed)
            platform::debugLog("Could not delete file -:" + removed.error().localizedDescription());
    }
}

}  // namespace corvanta
