#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Brindle/LogManager/LogReportTypes.h"
#include "platform/Value.h"

namespace brindle {

// The one log manager of the category logs: plain-text day files in Documents/Logs, one per
// category and UTC day, each record appended whole on the caller's thread.
class BrindleLogManager : public std::enable_shared_from_this<BrindleLogManager> {
public:
    // The shared instance, made on first use (dropped by platform::testing::resetProcess()).
    static std::shared_ptr<BrindleLogManager> shared();
    static std::shared_ptr<BrindleLogManager> create();
    virtual ~BrindleLogManager();

    // Category names and the folder under Documents.
    const std::string& systemLog() const { return systemLog_; }
    const std::string& errorLog() const { return errorLog_; }
    const std::string& userJourney() const { return userJourney_; }
    const std::string& networkLog() const { return networkLog_; }
    const std::string& logRoute() const { return logRoute_; }
    const std::string& google() const { return google_; }

    // Archives made for a log report; deleteZip() removes the files and keeps the list.
    std::vector<std::filesystem::path> zipFileUrls() const;
    void setZipFileUrls(std::vector<std::filesystem::path> urls);

    // One user-journey line: UTC time, tab, code, tab, name, tab, event ("_" as blanks), LF.
    virtual void logUserEvent(const std::string& eventName, const std::string& empCode,
                              const std::string& employeeName);
    // By-name entry: an absent text counts as empty.
    void logUserEventWithEventName(const std::optional<std::string>& eventName,
                                   const std::optional<std::string>& empCode,
                                   const std::optional<std::string>& employeeName);
    // Separator and one "key : value" line per entry into the network log.
    virtual void setSystemLogs(const platform::Value::Dictionary& logs);

    // The block of form transactions still in progress, into the user-journey log.
    virtual void inProgressTransactionLog(const std::vector<platform::Value::Dictionary>& transactionDetails);
    // Labelled records of the speed-test screen.
    virtual void setGoogleLogs(const platform::Value::Dictionary& logs);
    virtual void setAPINetworkLogs(const platform::Value::Dictionary& logs, bool isRequest);
    virtual void setISPSpeedTestLogs(const platform::Value::Dictionary& logs);
    // True only when an item exists at Documents/strPath, its size can be read and is zero.
    virtual bool isLogFileEmpty(const std::string& strPath);

    // Appends `data` to the day file of category `strPath` (Documents/Logs/<strPath>_<d-MMM-YYYY UTC>.txt),
    // creating folder and file when needed. Failures go to the console only.
    virtual void dumpData(const std::string& strPath, std::string_view data);
    void dumpData(const std::string& strPath, const platform::Value::Bytes& data);
    // The current time in UTC, "yyyy-MMM-dd HH:mm:ss ZZZ", device locale.
    virtual std::string getFormattedTime();
    // The day file a record of `category` written now goes to.
    std::filesystem::path dayFilePath(const std::string& category) const;

    // Removes entries of Documents/Logs named with "log" (any case) created over seven days ago.
    virtual void cleanUpLogs();
    // Removes every visible entry of the Documents folder.
    virtual void eraseAllDocuments();
    // Removes the report archives listed in zipFileUrls().
    virtual void deleteZip();

    // Report and diagnosis (BrindleLogManagerReport.cpp, BrindleLogManagerDiagnosis.cpp)
    // -- begin: declarations of the log report and the diagnosis records --

    // Share-sheet activity of the Outlook mail app's share extension.
    static constexpr const char* kOutlookActivityType = "com.microsoft.Office.Outlook.compose-shareextension";

    // Archives Documents/Logs and each database of `emailDetails` and hands them, with the
    // diagnostics body, to the mail composer (`isDefaultMailClientEnabled`) or the share sheet
    // presented from `topViewController`. Returns at once; `completion` hears the outcome.
    virtual void emailLogs(const std::shared_ptr<platform::ui::ViewController>& topViewController,
                           const std::shared_ptr<LogEmailModel>& emailDetails, bool isDefaultMailClientEnabled,
                           LogReportCompletion completion);
    // The share-sheet path; the subject comes from the stored details, not from `subject`.
    virtual void emailLogsWithActivityController(const std::string& body, const std::string& subject,
                                                 const std::shared_ptr<LogEmailModel>& emailDetails,
                                                 const std::shared_ptr<platform::ui::ViewController>& controller,
                                                 LogReportCompletion completion);
    // Moves `fileURL` to `fileName` in its folder; answers the new path even when the move failed.
    std::filesystem::path modifyLastPathComponentWith(const std::string& fileName,
                                                      const std::filesystem::path& fileURL);
    // The diagnostics body of a report (the warehouse variant for the warehouse product).
    std::string reportBody(const LogEmailModel& details) const;
    std::shared_ptr<LogEmailModel> emailDetails() const;

    // The mail composer ended: dismiss it, remove the archives, tell the report's completion.
    virtual void mailComposeController(platform::device::MailComposer& controller,
                                       platform::device::MailComposeResult result,
                                       const std::optional<platform::Error>& error);
    // The text item of the share sheet: the subject, and the body for an activity (HTML for
    // Outlook; an absent activity counts as mail).
    std::string activityViewControllerPlaceholderItem() const;
    std::string activityViewControllerItemForActivityType(const std::optional<std::string>& activityType) const;
    std::string activityViewControllerSubjectForActivityType(const std::optional<std::string>& activityType) const;

    // A device snapshot with the caller's place into the system log, as one JSON record.
    virtual void logSystemDiagnosis(const std::string& screen, const std::string& desc, const std::string& line,
                                    const std::string& function);
    void logSystemDiagnosisWithScreen(const std::optional<std::string>& screen, const std::optional<std::string>& desc,
                                      const std::optional<std::string>& line,
                                      const std::optional<std::string>& function);
    // The caller's place and description of an error into the error log, as one JSON record.
    virtual void logErrorDiagnosis(const std::string& screen, const std::string& desc, const std::string& line,
                                   const std::string& function);
    void logErrorDiagnosisWithScreen(const std::optional<std::string>& screen, const std::optional<std::string>& desc,
                                     const std::optional<std::string>& line,
                                     const std::optional<std::string>& function);
    // The caller's own texts into the error log, as one JSON record.
    virtual void logErrorDiagnosis(const std::map<std::string, std::string>& strLog);
    void logErrorDiagnosisWithStrLog(const std::optional<std::map<std::string, std::string>>& strLog);

    // A JSON record as the diagnosis logs keep it: pretty, keys in case-insensitive order.
    static std::string diagnosisRecord(const std::map<std::string, std::string>& entries);

private:
    void attachEmailFile(const std::filesystem::path& filePath, const std::string& fileName,
                         platform::device::MailComposer* mail);
    void appendZipFileUrl(const std::filesystem::path& url);

    mutable std::mutex reportMutex_;
    std::shared_ptr<LogEmailModel> emailDetails_;
    std::string emailBodyContent_;
    LogReportCompletion finishedCallBack_;
    std::shared_ptr<platform::device::MailComposerDelegate> mailDelegate_;

public:

    // -- end: report and diagnosis --

protected:
    BrindleLogManager();

private:
    std::filesystem::path getDocumentDirectory() const;

    const std::string systemLog_ = "SystemLog";
    const std::string errorLog_ = "ErrorLog";
    const std::string userJourney_ = "UserJourneyLog";
    const std::string networkLog_ = "NetworkLog";
    const std::string logRoute_ = "Logs";
    const std::string google_ = "Google";

    mutable std::mutex zipMutex_;
    std::vector<std::filesystem::path> zipFileUrls_;
};

}  // namespace brindle
