#include "app/core/base/Common.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/shell/AppDelegate.h"
#include "platform/DateFormatter.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "platform/TimeZone.h"
#include "platform/TypeName.h"
#include "platform/net/HttpClient.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// A component such as "/Data/5001/2/Sign Off Reports" below the documents folder; absent when
// it would lead outside.
std::optional<fs::path> documentsFolder(const std::string& pathComponent) {
    const fs::path documents = platform::Paths::documents();
    std::string relative = pathComponent;
    while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    if (relative.empty()) return documents;
    return platform::SafePath::join(documents, relative);
}

// The last component of a name that may hold folders ("../x.pdf" -> "x.pdf").
std::string lastComponent(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::optional<fs::path> fileIn(const std::string& fileName, const std::string& pathComponent) {
    auto folder = documentsFolder(pathComponent);
    if (!folder) return std::nullopt;
    return platform::SafePath::joinName(*folder, lastComponent(fileName));
}

std::string timeStamp() {
    platform::DateFormatter stamp;
    stamp.setLocale(platform::Locale::posix());
    stamp.setTimeZone(platform::TimeZone::utc());
    stamp.setDateFormat("ddMMyyyy_HHmmssSSS");
    return stamp.string(platform::Date::now());
}

std::string employeeText(const char* key) {
    const auto& emp = AppDelegate::shared()->emp;
    return emp ? emp->text(key) : std::string();
}

// Line breaks dropped; unassigned code points, broken UTF-8 and symbols (maths, currency,
// modifier and other symbols) become "_". Spaces stay.
std::string cleanedFileName(const std::string& name) {
    std::string out;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto length = static_cast<std::int32_t>(name.size());
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85) continue;
        bool replace = c < 0;
        if (!replace) {
            const auto type = static_cast<UCharCategory>(u_charType(c));
            replace = type == U_UNASSIGNED || type == U_MATH_SYMBOL || type == U_CURRENCY_SYMBOL ||
                      type == U_MODIFIER_SYMBOL || type == U_OTHER_SYMBOL;
        }
        if (replace) {
            out += '_';
        } else {
            out.append(name, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        }
    }
    return out;
}

}  // namespace

std::string Common::applicationDocumentsDirectory(const std::string& pathComponent) {
    auto folder = documentsFolder(pathComponent);
    return folder ? folder->string() : std::string();
}

std::string Common::pathForFile(const std::string& fileName, const std::string& pathComponent) {
    auto file = fileIn(fileName, pathComponent);
    return file ? file->string() : std::string();
}

std::string Common::filePathForFileType(const std::string& fileType, const std::string& so, const std::string& sos) {
    std::string kind = fileType;
    if (fileType == "images") {
        kind = "Images";
    } else if (fileType == "videos") {
        kind = "Videos";
    } else if (fileType.empty()) {
        kind = "Others";
    }
    // Each of the three is one folder name, never a path.
    auto folder = platform::SafePath::joinName(platform::Paths::documents() / "Data", so);
    if (folder) folder = platform::SafePath::joinName(*folder, sos);
    if (folder) folder = platform::SafePath::joinName(*folder, kind);
    return folder ? folder->string() : std::string();
}

void Common::removeLocalFileAtPath(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        platform::debugLog("file does not exists " + path);
        return;
    }
    if (auto removed = platform::FileManager::removeItem(path); !removed) {
        platform::debugLog("Could not delete file " + path + ":" + removed.error().localizedDescription() + " ");
        return;
    }
    platform::debugLog("file deleted " + path);
}

void Common::downloadPDFFromURL(const std::string& url, const std::string& fileName, const std::string& pathComponent) {
    logCustomEvent("DownloadSignOffReportClick", "SignOffReportList", platform::shortTypeName(typeid(*this)));
    // Checked before the fetch: an empty, "." or ".." name, or a folder outside the documents,
    // is never written.
    auto folder = documentsFolder(pathComponent);
    auto file = fileIn(fileName, pathComponent);
    if (!folder || !file) {
        platform::debugLog("Refused download file name " + fileName);
        return;
    }
    auto client = platform::net::HttpClient::create();
    client->setReader(platform::net::HttpClient::Reader::Bytes);
    // The client keeps itself alive until its reply has been handled.
    client->send(platform::net::Request(url), [folder = *folder, file = *file](const platform::net::HttpReply& reply) {
        // An error status carries the server's error page: it must never replace a saved report.
        if (!reply.ok() || reply.data.empty()) return;
        auto data = std::make_shared<platform::Value::Bytes>(reply.data);
        platform::DispatchQueue::global()->async([folder, file, data] {
            if (!platform::FileManager::isDirectory(folder) && !platform::FileManager::createDirectory(folder)) {
                platform::debugLog("Error while creating folder in documents directory");
                return;
            }
            if (auto written = platform::FileManager::writeAtomically(file, *data); !written) {
                platform::debugLog("File not saved. " + written.error().localizedDescription());
                return;
            }
            platform::debugLog("File saved. " + file.string());
        });
    });
}

std::string Common::generatefilenameWithExtensionModelNo(const std::string& extension, const std::string& modelNo) {
    std::string model;
    if (!modelNo.empty()) {
        for (char c : removeAllSpacesWithSingleSpace(modelNo)) {
            static const std::string_view kReserved = "\\/:*?\"<>|#@";
            model += kReserved.find(c) == std::string_view::npos ? c : '_';
        }
    }
    const std::string employeeNo = employeeText("EmployeeNo");
    const std::string name = model.empty() ? employeeNo + "_" + timeStamp() + "." + extension
                                           : model + "_" + employeeNo + "_" + timeStamp() + "." + extension;
    return cleanedFileName(name);
}

std::string Common::generatefilenameWithExtension(const std::string& extension, const std::string& prefixText) {
    return cleanedFileName(prefixText + "_" + employeeText("EmployeeName") + "_" + employeeText("EmployeeNo") + "_" +
                           timeStamp() + "." + extension);
}

std::string Common::createLassoFileName(const std::string& fileName) {
    const fs::path name(fileName);
    const std::string extension = name.extension().string();
    const std::string stem = fileName.substr(0, fileName.size() - extension.size());
    return stem + "_lasso" + extension;
}

}  // namespace corvanta
