#include "platform/device/EventStore.h"

#include <cstdio>
#include <mutex>
#include <random>

#include "platform/FileManager.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Value.h"

namespace platform::device {

namespace {

// One lock for every store of the process: a save reads, changes and rewrites the whole file.
std::mutex& fileMutex() {
    static std::mutex mutex;
    return mutex;
}

constexpr const char* kDefaultIdentifier = "Default";

Error storeError(std::int64_t code, std::string description) {
    return Error::withDescription(EventStore::kErrorDomain, code, std::move(description));
}

Value toValue(const Calendar& c) {
    return Value::dictionary({{"identifier", c.calendarIdentifier},
                              {"title", c.title},
                              {"source", c.source},
                              {"color", Value(Value::List{c.red, c.green, c.blue})}});
}

Calendar fromValue(const Value& v) {
    Calendar c;
    c.calendarIdentifier = v["identifier"].stringValue();
    c.title = v["title"].stringValue();
    c.source = v["source"].stringValue();
    c.red = static_cast<int>(v["color"][0].intValue());
    c.green = static_cast<int>(v["color"][1].intValue());
    c.blue = static_cast<int>(v["color"][2].intValue());
    return c;
}

// The calendars in the file; a machine without the file has the local default one.
Result<std::vector<Calendar>> load() {
    auto file = EventStore::storeFile();
    if (!FileManager::fileExists(file)) return std::vector<Calendar>{{kDefaultIdentifier, "Calendar", "Local", 27, 173, 248}};
    auto bytes = FileManager::contents(file);
    if (!bytes) return bytes.error();
    auto root = json::read(*bytes);
    if (!root) return root.error();
    if (!root->isDictionary() || !(*root)["calendars"].isList())
        return storeError(1, "The calendar store file is damaged.");
    std::vector<Calendar> out;
    for (auto& v : *(*root)["calendars"].listPtr()) out.push_back(fromValue(v));
    return out;
}

Result<void> store(const std::vector<Calendar>& calendars) {
    Value::List list;
    for (auto& c : calendars) list.push_back(toValue(c));
    auto text = json::write(Value::dictionary({{"calendars", Value(std::move(list))}}), {.prettyPrinted = true});
    if (!text) return storeError(1, "The calendar store file could not be written.");
    auto file = EventStore::storeFile();
    if (auto made = FileManager::createDirectory(file.parent_path()); !made) return made.error();
    return FileManager::writeAtomically(file, *text);
}

std::string freshIdentifier() {
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    std::lock_guard lock(mutex);
    auto a = engine(), b = engine();
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace

std::filesystem::path EventStore::storeFile() { return Paths::dataRoot() / "Library" / "Calendars" / "Calendars.json"; }

AccessPermission::Status EventStore::authorizationStatusForEvents() {
    return CalendarPermission::shared()->authorizationStatus();
}

void EventStore::requestAccessToEvents(
    std::function<void(bool granted, const std::optional<Error>& error)> completion) {
    CalendarPermission::shared()->requestAccess([completion = std::move(completion)](AccessPermission::Status status) {
        if (completion) completion(status == AccessPermission::Status::Authorized, std::nullopt);
    });
}

std::shared_ptr<Calendar> EventStore::calendarWithIdentifier(const std::string& identifier) const {
    std::lock_guard lock(fileMutex());
    auto calendars = load();
    if (!calendars) return nullptr;
    for (auto& c : *calendars)
        if (c.calendarIdentifier == identifier) return std::make_shared<Calendar>(c);
    return nullptr;
}

std::shared_ptr<Calendar> EventStore::defaultCalendarForNewEvents() const {
    std::lock_guard lock(fileMutex());
    auto calendars = load();
    if (!calendars || calendars->empty()) return nullptr;
    for (auto& c : *calendars)
        if (c.calendarIdentifier == kDefaultIdentifier) return std::make_shared<Calendar>(c);
    return std::make_shared<Calendar>(calendars->front());
}

std::vector<Calendar> EventStore::calendars() const {
    std::lock_guard lock(fileMutex());
    auto calendars = load();
    return calendars ? *calendars : std::vector<Calendar>{};
}

std::shared_ptr<Calendar> EventStore::newCalendar() const {
    auto c = std::make_shared<Calendar>();
    c->calendarIdentifier = freshIdentifier();
    return c;
}

Result<void> EventStore::saveCalendar(const Calendar& calendar, bool) {
    if (authorizationStatusForEvents() != AccessPermission::Status::Authorized)
        return storeError(29, "This application has not been granted access to calendars.");
    if (calendar.source.empty()) return storeError(14, "The calendar has no source.");
    if (calendar.calendarIdentifier.empty()) return storeError(1, "The calendar has no identifier.");
    std::lock_guard lock(fileMutex());
    auto calendars = load();
    if (!calendars) return calendars.error();
    bool replaced = false;
    for (auto& c : *calendars) {
        if (c.calendarIdentifier != calendar.calendarIdentifier) continue;
        c = calendar;
        replaced = true;
    }
    if (!replaced) calendars->push_back(calendar);
    return store(*calendars);
}

Result<void> EventStore::removeCalendar(const Calendar& calendar, bool) {
    if (authorizationStatusForEvents() != AccessPermission::Status::Authorized)
        return storeError(29, "This application has not been granted access to calendars.");
    std::lock_guard lock(fileMutex());
    auto calendars = load();
    if (!calendars) return calendars.error();
    auto removed = std::erase_if(*calendars, [&](const Calendar& c) {
        return c.calendarIdentifier == calendar.calendarIdentifier;
    });
    if (removed == 0) return storeError(1, "The calendar does not exist.");
    return store(*calendars);
}

}  // namespace platform::device
