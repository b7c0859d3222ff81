#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/ui/ViewController.h"

namespace platform::device {

class MailComposer;

// The phone's compose results.
enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

class MailComposerDelegate {
public:
    virtual ~MailComposerDelegate() = default;
    virtual void mailComposeControllerDidFinish(MailComposer& composer, MailComposeResult result,
                                                const std::optional<Error>& error) = 0;
};

struct MailAttachment {
    std::vector<std::uint8_t> data;
    std::string mimeType;
    std::string fileName;
};

// The mail compose screen. A person sends, saves or cancels from it (its Send, Save and Cancel
// buttons); a sent message is written as an RFC 5322 .eml file (MIME multipart, base64
// attachments) into Documents/Outbox, a saved one into Documents/Drafts. The result reaches the
// delegate on the main loop. Test control: setAutomaticResult() makes the composer finish by
// itself as soon as it has appeared.
class MailComposer : public ui::ViewController {
public:
    static std::shared_ptr<MailComposer> create();

    // Whether the device has a mail account (true unless a test says otherwise).
    static bool canSendMail();
    static void setCanSendMail(bool can);
    static void setAutomaticResult(std::optional<MailComposeResult> result);
    // Makes sending fail (the disk refused), for tests.
    static void setFailure(std::optional<Error> error);

    void setToRecipients(std::vector<std::string> r) { to_ = std::move(r); }
    void setCcRecipients(std::vector<std::string> r) { cc_ = std::move(r); }
    void setBccRecipients(std::vector<std::string> r) { bcc_ = std::move(r); }
    void setSubject(std::string s) { subject_ = std::move(s); }
    void setMessageBody(std::string body, bool isHTML) {
        body_ = std::move(body);
        html_ = isHTML;
    }
    void addAttachmentData(std::vector<std::uint8_t> data, std::string mimeType, std::string fileName);

    const std::vector<std::string>& toRecipients() const { return to_; }
    const std::vector<std::string>& ccRecipients() const { return cc_; }
    const std::vector<std::string>& bccRecipients() const { return bcc_; }
    const std::string& subject() const { return subject_; }
    const std::string& messageBody() const { return body_; }
    bool isHTML() const { return html_; }
    const std::vector<MailAttachment>& attachments() const { return attachments_; }

    std::shared_ptr<MailComposerDelegate> mailComposeDelegate() const { return delegate_.lock(); }
    void setMailComposeDelegate(std::weak_ptr<MailComposerDelegate> d) { delegate_ = std::move(d); }

    // What the person chose. Answers the file written, if any. Only the first call counts.
    std::optional<std::filesystem::path> finish(MailComposeResult result);
    // The message as it is written (CRLF line ends).
    std::string renderMessage() const;

    void loadView() override;
    void viewDidAppear(bool animated) override;

private:
    std::vector<std::string> to_, cc_, bcc_;
    std::string subject_, body_;
    bool html_ = false;
    std::vector<MailAttachment> attachments_;
    std::weak_ptr<MailComposerDelegate> delegate_;
    bool finished_ = false;
};

}  // namespace platform::device
