#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>

#include "Brindle/Hardware/DeviceModelTable.h"
#include "app/core/base/Common.h"
#include "platform/Bundle.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "platform/device/DeviceFacts.h"

namespace corvanta {

namespace {

const std::string& separator() {
    static const std::string line(114, '=');
    return line;
}

// Folder components are given as "/Logs/": only their inner segments are joined.
std::string trimSlashes(std::string_view component) {
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    while (!component.empty() && component.back() == '/') component.remove_suffix(1);
    return std::string(component);
}

bool appendToExisting(const std::filesystem::path& file, const std::string& text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        auto n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (left > 0) platform::debugLog("writeToLogFile exception " + std::string(std::strerror(errno)));
    return true;
}

const std::vector<brindle::DeviceModelRow>& deviceModels() {
    static const std::vector<brindle::DeviceModelRow> rows =
        brindle::readDeviceModelTable(platform::Bundle::main().name(), "DeviceModels");
    return rows;
}

std::string entryFor(const std::string& text) {
    return "\n" + separator() + "\n" + Common::getCurrentDateTimeFromString() + ":" + text + "\n";
}

}  // namespace

void Common::logText(const std::string& text) {
    platform::debugLog("\n" + separator() + "\n" + text + "\n" + separator() + "\n");
}

const std::shared_ptr<platform::DispatchQueue>& Common::serialQueue() {
    static const std::shared_ptr<platform::DispatchQueue> queue = [] {
        auto bundle = platform::Bundle::main();
        std::string label = bundle.objectForInfoDictionaryKey("CFBundleIdentifier").stringValue();
        if (label.empty()) label = bundle.name();
        return platform::DispatchQueue::makeSerial(label);
    }();
    return queue;
}

void Common::addLog(const std::string& text) {
    if (text.empty()) return;
    logText(text);
    // The day of the file is taken when the entry is written, not when it is posted.
    serialQueue()->async([text] { writeToLogFile(entryFor(text), "log_" + getCurrentDates() + ".txt", "/Logs/"); });
}

void Common::addNewDocumentLog(const std::string& text) {
    if (text.empty()) return;
    logText(text);
    serialQueue()->async([text] { writeToLogFile(entryFor(text), "DocumentLog.txt", "/Data/"); });
}

void Common::writeToLogFile(const std::string& text, const std::string& fileName, const std::string& pathComponent) {
    if (text.empty()) return;
    try {
        const auto documents = platform::Paths::documents();
        const std::string inner = trimSlashes(pathComponent);
        auto folder = inner.empty() ? std::optional(documents) : platform::SafePath::join(documents, inner);
        if (!folder) {
            platform::debugLog("Error while creating folder in documents directory");
            return;
        }
        if (!platform::FileManager::isDirectory(*folder) && !platform::FileManager::createDirectory(*folder)) {
            platform::debugLog("Error while creating folder in documents directory");
            return;
        }
        auto file = platform::SafePath::joinName(*folder, fileName);
        if (!file) {
            platform::debugLog("writeContent failed: bad file name " + fileName);
            return;
        }
        if (appendToExisting(*file, text)) {
            platform::debugLog("fileHandle finish");
            return;
        }
        auto written = platform::FileManager::writeAtomically(*file, std::string_view(text));
        if (written)
            platform::debugLog("File saved.");
        else
            platform::debugLog("writeContent failed: " + written.error().localizedDescription());
    } catch (const std::exception& e) {
        platform::debugLog(std::string("writeToLogFile exception ") + e.what());
    }
}

std::string Common::mapToDevice(const std::string& identifier) {
    for (const auto& row : deviceModels())
        for (const auto& id : row.identifiers)
            if (id == identifier) return row.displayName;
    return identifier;
}

std::string Common::deviceName() { return mapToDevice(platform::device::DeviceFacts::kernel().machine); }

}  // namespace corvanta
