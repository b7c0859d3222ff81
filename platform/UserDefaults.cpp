#include "platform/UserDefaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <map>

#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "platform/Testing.h"
#include "platform/ValueCoding.h"

namespace platform {

namespace {

constexpr const char* kDefaultStandardName = "standard";
constexpr const char* kExtension = ".defaults";

struct Registry {
    std::mutex mutex;
    std::string standardName = kDefaultStandardName;
    std::map<std::string, std::shared_ptr<UserDefaults>, std::less<>> suites;
};

Registry& registry() {
    static Registry* instance = [] {
        auto* made = new Registry;  // never destroyed: may be used from static destructors
        testing::addResetHook("UserDefaults", [] {
            UserDefaults::resetStandardUserDefaults();
            UserDefaults::setStandardName(kDefaultStandardName);
        });
        return made;
    }();
    return *instance;
}

// Serialises the read-change-write of one defaults file across processes (the app and its
// extension share a suite); without it one writer's keys vanish under the other's rename.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file) {
        fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;  // the folder is gone: the write fails and reports it
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

UserDefaults::UserDefaults(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {
    std::lock_guard lock(mutex_);
    reloadIfChanged();
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    std::string name;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        name = r.standardName;
    }
    return suite(name);
}

std::shared_ptr<UserDefaults> UserDefaults::suite(std::string_view name) {
    if (name.empty()) return standard();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.suites.find(name); it != r.suites.end()) return it->second;
    const auto folder = Paths::preferences();
    if (!SafePath::joinName(folder, name)) return nullptr;
    auto file = SafePath::joinName(folder, std::string(name) + kExtension);
    if (!file) return nullptr;
    std::shared_ptr<UserDefaults> made(new UserDefaults(std::string(name), std::move(*file)));
    r.suites.emplace(std::string(name), made);
    return made;
}

void UserDefaults::resetStandardUserDefaults() {
    Registry& r = registry();
    std::map<std::string, std::shared_ptr<UserDefaults>, std::less<>> dropped;
    std::lock_guard lock(r.mutex);
    dropped.swap(r.suites);
}

void UserDefaults::setStandardName(std::string name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.standardName = name.empty() ? kDefaultStandardName : std::move(name);
}

UserDefaults::FileStamp UserDefaults::stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return FileStamp{true, static_cast<std::uint64_t>(st.st_ino), static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void UserDefaults::reloadIfChanged() const {
    if (dirty_) return;  // unsaved changes win until a write succeeds
    FileStamp now = stampOf(file_);
    // A file that vanished is written again on the next change; the values stay.
    if (now == stamp_ || !now.exists) return;
    reload();
}

void UserDefaults::reload() const {
    if (dirty_) return;
    FileStamp now = stampOf(file_);
    if (!now.exists) return;
    stamp_ = now;
    values_.clear();
    auto bytes = FileManager::contents(file_);
    if (!bytes) {
        std::fprintf(stderr, "UserDefaults: cannot read %s (%s); using no stored values\n", file_.c_str(),
                     bytes.error().localizedDescription().c_str());
        return;
    }
    auto decoded = ValueCoding::decode(*bytes);
    if (!decoded || !decoded->isDictionary()) {
        std::fprintf(stderr, "UserDefaults: %s is corrupt (%s); using no stored values\n", file_.c_str(),
                     decoded ? "not a dictionary" : decoded.error().localizedDescription().c_str());
        return;
    }
    values_ = std::move(*decoded->dictionaryPtr());
}

bool UserDefaults::save() {
    Result<void> written = FileManager::createDirectory(file_.parent_path());
    if (written) written = FileManager::writeAtomically(file_, ValueCoding::encode(Value(values_)));
    if (!written) {
        dirty_ = true;
        std::fprintf(stderr, "UserDefaults: cannot write %s (%s)\n", file_.c_str(),
                     written.error().localizedDescription().c_str());
        return false;
    }
    dirty_ = false;
    stamp_ = stampOf(file_);
    return true;
}

const Value* UserDefaults::find(std::string_view key) const {
    reloadIfChanged();
    if (auto it = values_.find(key); it != values_.end()) return &it->second;
    if (auto it = registered_.find(key); it != registered_.end()) return &it->second;
    return nullptr;
}

Value UserDefaults::object(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* found = find(key);
    return found ? *found : Value();
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* found = find(key);
    if (!found) return std::nullopt;
    if (const std::string* text = found->stringPtr()) return *text;
    if (found->isNumber()) return found->stringValue();
    return std::nullopt;
}

std::optional<Value::Bytes> UserDefaults::data(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* found = find(key);
    return found ? found->asBytes() : std::nullopt;
}

std::int64_t UserDefaults::integer(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* found = find(key);
    return found ? found->intValue() : 0;
}

bool UserDefaults::boolean(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* found = find(key);
    return found && found->boolValue();
}

double UserDefaults::double_(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value* found = find(key);
    return found ? found->doubleValue() : 0.0;
}

void UserDefaults::set(std::string_view key, Value value) {
    if (value.isNull()) return remove(key);
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    // Start from the file's latest state so that a change another process made is kept. Read
    // it whatever the stamp says: a replaced file can come back with the old inode, size and
    // (coarse) modification time.
    reload();
    values_.insert_or_assign(std::string(key), std::move(value));
    save();
}

void UserDefaults::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    reload();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void UserDefaults::registerDefaults(const Value::Dictionary& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

Value::Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    reloadIfChanged();
    Value::Dictionary all = registered_;
    for (const auto& [key, value] : values_) all.insert_or_assign(key, value);
    return all;
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (dirty_) {
        FileLock fileLock(file_);
        return save();
    }
    reloadIfChanged();
    return true;
}

}  // namespace platform
