#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/base/AlertDelegate.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/device/MailComposer.h"

namespace platform::ui {
class ViewController;
}

namespace corvanta {

class Common;

// Sends documents and reports out of the app: the mail composer with in-memory attachments,
// or the share sheet with files saved in the documents folder before. An attachment is a
// dictionary of "data" (bytes), "mimetype" and "filename"; entries without "data" are
// skipped everywhere. A screen keeps its helper while the composer or sheet is open.
class MailHelper : public AlertDelegate,
                   public platform::device::MailComposerDelegate,
                   public std::enable_shared_from_this<MailHelper> {
public:
    using Completion = std::function<void(bool)>;
    using Recipients = std::optional<std::vector<std::string>>;

    // Tags of the alerts this helper shows.
    static constexpr int kResultAlertTag = 1048;
    static constexpr int kNoMailAccountTag = 1035;
    static constexpr int kInformationTag = 1001;

    static std::shared_ptr<MailHelper> create();
    // The activities the share sheet leaves out, in their order (two appear twice).
    static const std::vector<std::string>& excludedActivityTypes();

    // The composer, presented as a form sheet from `delgate`; without a mail account only the
    // settings alert shows and `completion` is never called. After the result alert, the
    // completion hears whether the mail was sent.
    void sendMailWithSubject(const std::string& subject, const std::string& body,
                             const platform::Value::List& attachmentFiles, const Recipients& torecipients,
                             const Recipients& ccrecipients,
                             const std::shared_ptr<platform::ui::ViewController>& delgate, Completion completion);
    void mailComposeControllerDidFinish(platform::device::MailComposer& composer,
                                        platform::device::MailComposeResult result,
                                        const std::optional<platform::Error>& error) override;
    // The result alert's button: the stored completion hears isEmailSent().
    void dismissScreen() override;

    // The share sheet with the saved attachment files and the body. The completion hears
    // true when something was shared or the sheet was closed without a choice (the caller
    // then removes its files), false when a chosen target was cancelled or failed.
    void sendMailInActivityControllerWithSubject(const std::string& subject, const std::string& body,
                                                 const platform::Value::List& attachmentFiles,
                                                 const std::shared_ptr<Common>& delgate, Completion completion);
    // Writes the data atomically to Documents/<name>, replacing a file there; the completion
    // always hears true (a failure only reaches the console).
    void saveFile(const platform::Value::Bytes& data, const std::string& name, const std::string& mimeType,
                  Completion completion);
    // Removes Documents/<filename> of each attachment with "data"; a missing file is ignored.
    void removeFiles(const platform::Value::List& attachmentFiles);

    const Completion& completionBlock() const { return completionBlock_; }
    void setCompletionBlock(Completion c) { completionBlock_ = std::move(c); }
    std::shared_ptr<platform::device::MailComposer> mailController() const { return mailController_; }
    void setMailController(std::shared_ptr<platform::device::MailComposer> c) { mailController_ = std::move(c); }
    bool isEmailSent() const { return isEmailSent_; }
    void setIsEmailSent(bool sent) { isEmailSent_ = sent; }
    const std::string& subject() const { return subject_; }
    void setSubject(std::string s) { subject_ = std::move(s); }

private:
    Completion completionBlock_;
    std::shared_ptr<platform::device::MailComposer> mailController_;
    bool isEmailSent_ = false;
    std::string subject_;
};

}  // namespace corvanta
