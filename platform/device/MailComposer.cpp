#include "platform/device/MailComposer.h"

#include <atomic>
#include <ctime>
#include <mutex>

#include "platform/Clock.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/Testing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform::device {

namespace {

struct Controls {
    std::mutex mutex;
    bool canSend = true;
    std::optional<MailComposeResult> automatic;
    std::optional<Error> failure;
    std::uint64_t counter = 0;
};

Controls& controls() {
    static Controls c;
    static std::once_flag once;
    std::call_once(once, [] {
        testing::addResetHook("device.MailComposer", [] {
            std::lock_guard lock(c.mutex);
            c.canSend = true;
            c.automatic.reset();
            c.failure.reset();
            c.counter = 0;
        });
    });
    return c;
}

std::string base64(const std::vector<std::uint8_t>& data) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint32_t>(data[i]) << 16;
        if (i + 1 < data.size()) n |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        if (i + 2 < data.size()) n |= data[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80 || c == '\r' || c == '\n') return false;
    return true;
}

// An RFC 2047 encoded word for non-ASCII header text.
std::string headerText(const std::string& s) {
    if (isAscii(s)) return s;
    return "=?UTF-8?B?" + base64(std::vector<std::uint8_t>(s.begin(), s.end())) + "?=";
}

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "" : ", ") + s;
    return out;
}

std::string rfc5322Date(Date date) {
    std::time_t t = static_cast<std::time_t>(date.timeIntervalSince1970());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += width) out += text.substr(i, width) + "\r\n";
    return out;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

std::shared_ptr<MailComposer> MailComposer::create() { return std::make_shared<MailComposer>(); }

bool MailComposer::canSendMail() {
    auto& c = controls();
    std::lock_guard lock(c.mutex);
    return c.canSend;
}

void MailComposer::setCanSendMail(bool can) {
    auto& c = controls();
    std::lock_guard lock(c.mutex);
    c.canSend = can;
}

void MailComposer::setAutomaticResult(std::optional<MailComposeResult> result) {
    auto& c = controls();
    std::lock_guard lock(c.mutex);
    c.automatic = result;
}

void MailComposer::setFailure(std::optional<Error> error) {
    auto& c = controls();
    std::lock_guard lock(c.mutex);
    c.failure = std::move(error);
}

void MailComposer::addAttachmentData(std::vector<std::uint8_t> data, std::string mimeType, std::string fileName) {
    attachments_.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
}

std::string MailComposer::renderMessage() const {
    std::uint64_t n;
    {
        auto& c = controls();
        std::lock_guard lock(c.mutex);
        n = ++c.counter;
    }
    Date now = Clock::now();
    std::string boundary = "corvanta-part-" + std::to_string(n);
    std::string m;
    m += "Date: " + rfc5322Date(now) + "\r\n";
    m += "Message-ID: <" + std::to_string(static_cast<long long>(now.timeIntervalSince1970())) + "." +
         std::to_string(n) + "@corvanta.invalid>\r\n";
    if (!to_.empty()) m += "To: " + joined(to_) + "\r\n";
    if (!cc_.empty()) m += "Cc: " + joined(cc_) + "\r\n";
    if (!bcc_.empty()) m += "Bcc: " + joined(bcc_) + "\r\n";
    m += "Subject: " + headerText(subject_) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += std::string("Content-Type: ") + (html_ ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    m += crlf(body_) + "\r\n";
    for (const auto& a : attachments_) {
        m += "--" + boundary + "\r\n";
        m += "Content-Type: " + a.mimeType + "; name=\"" + headerText(a.fileName) + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + headerText(a.fileName) + "\"\r\n\r\n";
        m += wrapped(base64(a.data), 76);
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

std::optional<std::filesystem::path> MailComposer::finish(MailComposeResult result) {
    if (finished_) return std::nullopt;
    finished_ = true;
    std::optional<Error> error;
    std::optional<std::filesystem::path> written;
    if (result == MailComposeResult::Sent || result == MailComposeResult::Saved) {
        {
            auto& c = controls();
            std::lock_guard lock(c.mutex);
            error = c.failure;
        }
        if (!error) {
            auto folder = Paths::documents() / (result == MailComposeResult::Sent ? "Outbox" : "Drafts");
            std::string message = renderMessage();
            auto name = "mail-" + std::to_string(static_cast<long long>(Clock::now().timeIntervalSince1970()));
            auto file = folder / (name + ".eml");
            for (int i = 2; FileManager::fileExists(file); ++i) file = folder / (name + "-" + std::to_string(i) + ".eml");
            auto made = FileManager::createDirectory(folder);
            auto wrote = made ? FileManager::writeAtomically(file, message) : made;
            if (wrote)
                written = file;
            else
                error = wrote.error();
        }
        if (error) result = MailComposeResult::Failed;
    } else if (result == MailComposeResult::Failed) {
        error = Error::withDescription("MFMailComposeErrorDomain", 1, "The message could not be sent.");
    }
    auto self = std::static_pointer_cast<MailComposer>(shared_from_this());
    RunLoop::main().post([self, result, error] {
        if (auto d = self->mailComposeDelegate()) d->mailComposeControllerDidFinish(*self, result, error);
    });
    return written;
}

void MailComposer::loadView() {
    setView(ui::View::create(ui::Screen::bounds()));
    auto subject = ui::Label::create({16, 80, 340, 24});
    subject->setText(subject_);
    subject->setAccessibilityIdentifier("subject");
    view()->addSubview(subject);
    std::weak_ptr<MailComposer> weak = std::static_pointer_cast<MailComposer>(shared_from_this());
    struct Choice {
        const char* title;
        MailComposeResult result;
        double x;
    };
    for (auto c : {Choice{"Cancel", MailComposeResult::Cancelled, 16}, Choice{"Save", MailComposeResult::Saved, 140},
                   Choice{"Send", MailComposeResult::Sent, 280}}) {
        auto b = ui::Button::create(ui::Button::Type::System, {c.x, 30, 80, 40});
        b->setTitle(c.title);
        auto result = c.result;
        b->addTarget(weak, [weak, result](ui::Control&) {
            if (auto self = weak.lock()) self->finish(result);
        }, ui::ControlEvent::TouchUpInside);
        view()->addSubview(b);
    }
}

void MailComposer::viewDidAppear(bool) {
    std::optional<MailComposeResult> automatic;
    {
        auto& c = controls();
        std::lock_guard lock(c.mutex);
        automatic = c.automatic;
    }
    if (automatic) finish(*automatic);
}

}  // namespace platform::device
