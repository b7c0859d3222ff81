// The trace folder (Documents/Log Trace) and its retention period.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

#include "Brindle/LogManager/Logging/LogTracer.h"
#include "platform/Clock.h"
#include "platform/DateFormatter.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "platform/UserDefaults.h"

namespace brindle {

namespace {

namespace fs = std::filesystem;

std::mutex& traceFileMutex() {
    static std::mutex mutex;
    return mutex;
}

// The first `count` characters (code points) of UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t i = 0;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return text.substr(0, i);
}

}  // namespace

std::optional<fs::path> LogTracer::applicationDocumentsDirectory(const std::optional<std::string>& component) {
    fs::path path = platform::Paths::documents();
    if (component) path /= *component;
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return fs::path(text);
}

void LogTracer::write(const std::optional<std::string>& toAppLogFile, const std::optional<std::string>& fileName,
                      const std::optional<std::string>& pathComponent) {
    if (!toAppLogFile || toAppLogFile->empty()) return;
    const auto folder = applicationDocumentsDirectory(pathComponent);
    if (!folder) return;
    if (!platform::FileManager::fileExists(*folder)) {
        if (auto made = platform::FileManager::createDirectory(*folder); !made) {
            std::printf("Error while creating folder:  %s\n", made.error().localizedDescription().c_str());
            std::fflush(stdout);
        }
    }
    if (!fileName) return;
    const fs::path file = *folder / *fileName;

    std::lock_guard lock(traceFileMutex());
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        const char* p = toAppLogFile->data();
        std::size_t left = toAppLogFile->size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::close(fd);
        return;
    }
    if (errno != ENOENT) return;  // an existing file keeps what it holds
    (void)platform::FileManager::writeAtomically(file, getAppInfo() + *toAppLogFile);
}

void LogTracer::removeLogFile(const std::string& fileName, bool removeLogsFolder) {
    const auto folder = applicationDocumentsDirectory(std::string(kTraceFolder));
    if (!folder) return;
    if (!removeLogsFolder) {
        // Only ever something inside the trace folder: a name that would leave it removes nothing.
        const auto file = platform::SafePath::join(*folder, fileName);
        if (file && platform::FileManager::fileExists(*file)) (void)platform::FileManager::removeItem(*file);
    } else if (platform::FileManager::fileExists(*folder)) {
        (void)platform::FileManager::removeItem(*folder);
    }
}

double LogTracer::getTimeInterval(bool isCurrentTime) {
    const std::string now = string(platform::Clock::now(), "yyyy-MM-dd'T'HH:mm:ss").value_or("");
    platform::DateFormatter reader;
    reader.setDateFormat("yyyy-MM-dd");
    const auto midnight = reader.date(firstCharacters(now, 10));
    const double today = midnight ? midnight->timeIntervalSince1970() : 0;
    if (isCurrentTime) return today;

    auto defaults = platform::UserDefaults::standard();
    const platform::Value stored = defaults->object(kPeriodStartKey);
    double result = today;
    if ((stored.isInteger() || stored.isReal()) && stored.asReal()) result = *stored.asReal();
    defaults->set(kPeriodStartKey, platform::Value(result));
    defaults->synchronize();
    return result;
}

bool LogTracer::shouldRemoveLogFile(std::int64_t days) {
    std::int64_t seconds = 0;
    if (__builtin_mul_overflow(days, std::int64_t{86400}, &seconds)) {
        // Beyond the range callers may pass: saturate rather than wrap.
        seconds = days > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    const double start = getTimeInterval(false);
    const double today = getTimeInterval(true);
    if (start <= 0) return false;
    const double difference = std::trunc(today - start);
    if (!(std::fabs(difference) < 9.2e18)) return false;
    return seconds < static_cast<std::int64_t>(difference);
}

void LogTracer::removeLogFileUserDefaultsData() {
    auto defaults = platform::UserDefaults::standard();
    defaults->remove(kPeriodStartKey);
    defaults->synchronize();
}

}  // namespace brindle
