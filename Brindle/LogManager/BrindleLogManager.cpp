#include "Brindle/LogManager/BrindleLogManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Brindle/Extensions.h"
#include "Brindle/Utility/Utility.h"
#include "platform/Clock.h"
#include "platform/DateFormatter.h"
#include "platform/Error.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/Shared.h"
#include "platform/TimeZone.h"

namespace brindle {

namespace {

namespace fs = std::filesystem;

const std::string kSeparator = "\n" + std::string(56, '*') + "\n";

// Appends of every category go through one lock: records stay whole and two first appends
// of a day never both create the file.
std::mutex& appendMutex() {
    static std::mutex mutex;
    return mutex;
}

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A value as the records write it: text unchanged, numbers in decimal, others described.
std::string plainText(const platform::Value& value) {
    using Kind = platform::Value::Kind;
    switch (value.kind()) {
    case Kind::String: return *value.stringPtr();
    case Kind::Integer:
    case Kind::Real: return value.stringValue();
    case Kind::Bool: return *value.asBool() ? "true" : "false";
    default: return value.describe();
    }
}

struct LabelledKey {
    const char* key;
    const char* label;
};

const LabelledKey kGoogleRecord[] = {
    {"Google Map Mobile Execution API Details", "Google Map Mobile Execution API Details : "},
    {"apiUrl", "ApiUrl : "},
    {"apiPassedProduct", "ApiPassedProduct : "},
    {"apiStartTime", "ApiStartTime : "},
    {"apiEndTime", "ApiEndTime : "},
    {"apiDuration", "ApiDuration : "},
    {"responseMessage", "ResponseMessage : "},
    {"genericMessage", "GenericMessage : "},
    {"googleErrorMessage", "GoogleErrorMessage : "},
};

const LabelledKey kApiRequestRecord[] = {
    {"Mobile Execution API Details", "Mobile Execution API Details : "},
    {"apiUrl", "ApiUrl : "},
    {"apiPassedProduct", "ApiPassedProduct : "},
    {"apiStartTime", "ApiStartTime : "},
    {"apiEndTime", "ApiEndTime : "},
    {"apiDuration", "ApiDuration : "},
    {"responseMessage", "ResponseMessage : "},
    {"genericMessage", "GenericMessage : "},
};

const LabelledKey kApiResponseRecord[] = {
    {"description", "Description : "},
    {"startTime", "StartTime : "},
    {"endTime", "EndTime : "},
    {"duration", "Duration : "},
    {"status", "Status: "},
    {"responseMessage", "ResponseMessage : "},
    {"genericMessage", "GenericMessage : "},
    {"url", "URL : "},
};

const LabelledKey kSpeedTestRecord[] = {
    {"ISP speed test", "ISP speed test : "},
    {"Description", "Description : "},
    {"Test_DateTime", "Test_DateTime : "},
    {"Download_Speed", "Download_Speed : "},
    {"Upload_Speed", "Upload_Speed : "},
    {"Network_Type", "Network_Type : "},
    {"Device_Carrier", "Device_Carrier : "},
    {"Device_Location", "Device_Location : "},
    {"Line_No", "Line_No : "},
    {"ISP_Server_Address", "ISP Server_Address : "},
    {"ISP_Server_Location", "ISP_Server_Location : "},
};

const LabelledKey kTransactionFields[] = {
    {"TransactionId", "TransactionId: "},
    {"FormName", "FormName: "},
    {"ActivityTypeName", "Activity: "},
    {"CreationDate", "Creation Date: "},
    {"Images", "Images: "},
    {"Videos", "Videos: "},
};

struct PairField {
    const char* pending;
    const char* total;
    const char* label;
};

const PairField kTransactionPairs[] = {
    {"PendingImageCount", "TotalImageCount", "# Of Pending Images: "},
    {"PendingVideoCount", "TotalVideoCount", "# Of Pending Videos: "},
    {"PendingDocumentCount", "TotalDocumentCount", "# Of Pending Documents: "},
};

const LabelledKey kTransactionTail[] = {
    {"Signature", "Signature: "},
    {"Report", "Report: "},
};

template <std::size_t N>
void appendLabelled(BrindleLogManager& manager, const std::string& category, const platform::Value::Dictionary& logs,
                    const LabelledKey (&table)[N]) {
    for (const auto& row : table) {
        auto it = logs.find(std::string_view(row.key));
        if (it == logs.end()) continue;
        manager.dumpData(category, std::string(row.label) + plainText(it->second) + "\n");
    }
}

std::string errorText(const platform::Error& error) {
    return "Error Domain=" + error.domain() + " Code=" + std::to_string(error.code()) + " \"" +
           error.localizedDescription() + "\"";
}

}  // namespace

std::shared_ptr<BrindleLogManager> BrindleLogManager::shared() { return platform::shared<BrindleLogManager>(); }

std::shared_ptr<BrindleLogManager> BrindleLogManager::create() {
    return std::shared_ptr<BrindleLogManager>(new BrindleLogManager());
}

BrindleLogManager::BrindleLogManager() = default;
BrindleLogManager::~BrindleLogManager() = default;

std::vector<fs::path> BrindleLogManager::zipFileUrls() const {
    std::lock_guard lock(zipMutex_);
    return zipFileUrls_;
}

void BrindleLogManager::setZipFileUrls(std::vector<fs::path> urls) {
    std::lock_guard lock(zipMutex_);
    zipFileUrls_ = std::move(urls);
}

// ---- user journey and system log

void BrindleLogManager::logUserEvent(const std::string& eventName, const std::string& empCode,
                                     const std::string& employeeName) {
    std::string event = eventName;
    for (char& c : event) {
        if (c == '_') c = ' ';
    }
    const std::string line = getFormattedTime() + "\t" + empCode + "\t" + employeeName + "\t" + event + "\n";
    dumpData(userJourney_, line);
}

void BrindleLogManager::logUserEventWithEventName(const std::optional<std::string>& eventName,
                                                  const std::optional<std::string>& empCode,
                                                  const std::optional<std::string>& employeeName) {
    logUserEvent(eventName.value_or(""), empCode.value_or(""), employeeName.value_or(""));
}

void BrindleLogManager::setSystemLogs(const platform::Value::Dictionary& logs) {
    Utility::textPrint("setLogs : " + platform::Value(logs).describe());
    dumpData(networkLog_, kSeparator);
    for (const auto& [key, value] : logs) dumpData(networkLog_, key + " : " + plainText(value) + "\n");
}

// ---- in-progress transactions

void BrindleLogManager::inProgressTransactionLog(const std::vector<platform::Value::Dictionary>& transactionDetails) {
    const std::string time = Utility::getFormattedTime(true);
    dumpData(userJourney_, "\n" + std::string(26, '*') + " " + time + " " + std::string(30, '*') + "\n");
    dumpData(userJourney_, "\nIn Progress Transaction Count:" + std::to_string(transactionDetails.size()) + "\n");
    std::size_t number = 1;
    for (const auto& details : transactionDetails) {
        dumpData(userJourney_,
                 "\n" + std::string(26, '*') + " " + std::to_string(number++) + " " + std::string(30, '*') + "\n\n");
        appendLabelled(*this, userJourney_, details, kTransactionFields);
        for (const auto& pair : kTransactionPairs) {
            auto pending = details.find(std::string_view(pair.pending));
            auto total = details.find(std::string_view(pair.total));
            if (pending == details.end() || total == details.end()) continue;
            dumpData(userJourney_,
                     std::string(pair.label) + plainText(pending->second) + "/" + plainText(total->second) + "\n");
        }
        appendLabelled(*this, userJourney_, details, kTransactionTail);
    }
    dumpData(userJourney_, "\n" + std::string(59, '*') + "\n");
}

// ---- speed-test screen records

void BrindleLogManager::setGoogleLogs(const platform::Value::Dictionary& logs) {
    dumpData(google_, kSeparator);
    appendLabelled(*this, google_, logs, kGoogleRecord);
}

void BrindleLogManager::setAPINetworkLogs(const platform::Value::Dictionary& logs, bool isRequest) {
    dumpData(networkLog_, kSeparator);
    if (isRequest) {
        appendLabelled(*this, networkLog_, logs, kApiRequestRecord);
    } else {
        appendLabelled(*this, networkLog_, logs, kApiResponseRecord);
    }
}

void BrindleLogManager::setISPSpeedTestLogs(const platform::Value::Dictionary& logs) {
    // Asks about the item "NetworkLog" in Documents itself, not the day file.
    if (!isLogFileEmpty(networkLog_)) dumpData(networkLog_, kSeparator);
    appendLabelled(*this, networkLog_, logs, kSpeedTestRecord);
}

bool BrindleLogManager::isLogFileEmpty(const std::string& strPath) {
    const fs::path path = getDocumentDirectory() / strPath;
    if (!platform::FileManager::fileExists(path)) return false;
    const auto size = platform::FileManager::fileSize(path);
    if (!size) return false;
    return *size == 0;
}

// ---- the store

fs::path BrindleLogManager::getDocumentDirectory() const { return platform::Paths::documents(); }

fs::path BrindleLogManager::dayFilePath(const std::string& category) const {
    const std::string day = Date::getUTCFormateDate(platform::Clock::now(), "d-MMM-YYYY");
    return getDocumentDirectory() / logRoute_ / (category + "_" + day + ".txt");
}

void BrindleLogManager::dumpData(const std::string& strPath, const platform::Value::Bytes& data) {
    dumpData(strPath, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void BrindleLogManager::dumpData(const std::string& strPath, std::string_view data) {
    const fs::path file = dayFilePath(strPath);
    std::lock_guard lock(appendMutex());

    if (!platform::FileManager::createDirectory(file.parent_path())) {
        std::fputs("Couldn't create document directory\n", stdout);
        std::fflush(stdout);
    }

    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        Utility::textPrint(platform::FileManager::fileError(openError, file, false).localizedDescription());
        // Only a missing file is started afresh; an existing one that cannot be opened keeps
        // its records and this one is dropped.
        if (openError != ENOENT) return;
        fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            Utility::textPrint(platform::FileManager::fileError(errno, file, true).localizedDescription());
            return;
        }
    }
    const bool written = writeAll(fd, data);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Utility::textPrint(platform::FileManager::fileError(written ? errno : writeError, file, true).localizedDescription());
    }
}

std::string BrindleLogManager::getFormattedTime() {
    platform::DateFormatter formatter;
    formatter.setDateFormat("yyyy-MMM-dd HH:mm:ss ZZZ");
    formatter.setTimeZone(platform::TimeZone::utc());
    return formatter.string(platform::Clock::now());
}

// ---- clean-up

void BrindleLogManager::cleanUpLogs() {
    const platform::Date cutOff = platform::Clock::now().addingTimeInterval(-604800);
    // Absolute paths throughout: the process's working directory is left alone.
    const fs::path folder = getDocumentDirectory() / logRoute_;
    if (!platform::FileManager::isDirectory(folder)) return;
    const auto names = platform::FileManager::contentsOfDirectory(folder);
    if (!names) {
        Utility::textPrint("Cannot cleanup files: " + errorText(names.error()));
        return;
    }
    auto meetsRequirementName = [](std::string name) {
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name.find("log") != std::string::npos;
    };
    auto meetsRequirementDate = [&](platform::Date created) { return created < cutOff; };

    for (const auto& name : *names) {
        const fs::path entry = folder / name;
        const auto created = platform::FileManager::creationDate(entry);
        if (!created) {
            Utility::textPrint("Cannot cleanup files: " + errorText(created.error()));
            return;
        }
        if (!meetsRequirementName(name) || !meetsRequirementDate(*created)) continue;
        if (auto removed = platform::FileManager::removeItem(entry); !removed) {
            Utility::textPrint("Cannot cleanup files: " + errorText(removed.error()));
            return;
        }
        BrindleLogManager::shared()->logUserEvent("7 days before logs deleted", "", "");
    }
}

void BrindleLogManager::eraseAllDocuments() {
    const fs::path documents = getDocumentDirectory();
    const auto names = platform::FileManager::contentsOfDirectory(documents);
    if (!names) {
        Utility::textPrint(errorText(names.error()));
        return;
    }
    for (const auto& name : *names) {
        if (name.starts_with(".")) continue;
        if (auto removed = platform::FileManager::removeItem(documents / name); !removed) {
            Utility::textPrint(errorText(removed.error()));
            return;
        }
    }
}

void BrindleLogManager::deleteZip() {
    for (const auto& url : zipFileUrls()) {
        if (!platform::FileManager::fileExists(url)) continue;
        if (!platform::FileManager::removeItem(url)) {
            Utility::textPrint("File Deletion failed file://" + url.string());
        }
    }
}

}  // namespace brindle
