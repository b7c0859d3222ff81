#include "platform/device/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/FileManager.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Shared.h"

namespace platform::device {

std::shared_ptr<Analytics> Analytics::shared() { return platform::shared<Analytics>(); }

std::filesystem::path Analytics::eventsFile() { return Paths::applicationSupport() / "Analytics" / "events.jsonl"; }

void Analytics::logEvent(const std::string& name, const Value::Dictionary& parameters) {
    Value record = Value::dictionary({{"name", Value(name)},
                                      {"parameters", Value(parameters)},
                                      {"time", Value(Clock::now().timeIntervalSinceReferenceDate())}});
    std::lock_guard lock(mutex_);
    events_.push_back({name, parameters});
    auto line = json::write(record, {.withoutEscapingSlashes = true});
    if (!line) return;
    line->push_back('\n');
    const auto file = eventsFile();
    if (!FileManager::createDirectory(file.parent_path())) return;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::size_t written = 0;
    while (written < line->size()) {
        const ssize_t n = ::write(fd, line->data() + written, line->size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::vector<Analytics::Event> Analytics::loggedEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void Analytics::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace platform::device
