#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace platform {

// The phone's user defaults: the standard defaults and named suites (the app group shared
// with the extension). Each lives in Library/Preferences/<name>.defaults in the tagged value
// encoding, so bytes and dates survive; every change is written at once through a temporary
// file and a rename (0600), under a lock on <name>.defaults.lock beside it so that the app
// and its extension never drop each other's changes. A file that cannot be decoded is
// reported on stderr and read as empty. A change another process wrote is picked up on the
// next read; a file that vanished leaves the values in memory, and the next change or
// synchronize() writes them again.
// Thread-safe.
class UserDefaults {
public:
    // One instance per suite in the process, dropped by resetStandardUserDefaults()
    // (which testing::resetProcess() runs).
    static std::shared_ptr<UserDefaults> standard();
    // An empty name answers the standard defaults; a name that is not a plain file name
    // (a "/", "..", NUL) answers null, as the phone refuses such a suite.
    static std::shared_ptr<UserDefaults> suite(std::string_view name);
    static void resetStandardUserDefaults();
    // The file name of the standard defaults ("standard" unless a program sets its own, so
    // that two programs sharing a data root keep their standard defaults apart).
    static void setStandardName(std::string name);

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& filePath() const { return file_; }

    // Null when absent.
    Value object(std::string_view key) const;
    // A string, or a number as text; absent otherwise.
    std::optional<std::string> string(std::string_view key) const;
    std::optional<Value::Bytes> data(std::string_view key) const;
    // Lenient conversions: 0, false, 0.0 when missing.
    std::int64_t integer(std::string_view key) const;
    bool boolean(std::string_view key) const;
    double double_(std::string_view key) const;

    // Setting null removes the key.
    void set(std::string_view key, Value value);
    void remove(std::string_view key);
    // Fallbacks answered for keys never set; kept in memory only.
    void registerDefaults(const Value::Dictionary& defaults);
    // Registered fallbacks overlaid by the stored values.
    Value::Dictionary dictionaryRepresentation() const;
    // Writes again if the last write failed, then picks up changes from other processes.
    // Answers whether the file holds what this instance holds.
    bool synchronize();

private:
    struct FileStamp {
        bool exists = false;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNanoseconds = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    UserDefaults(std::string name, std::filesystem::path file);
    static FileStamp stampOf(const std::filesystem::path& file);
    // Both expect mutex_ held.
    void reloadIfChanged() const;
    // Reads the file whatever its stamp says; the writers' path, under the file lock.
    void reload() const;
    bool save();
    const Value* find(std::string_view key) const;

    const std::string name_;
    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    mutable Value::Dictionary values_;
    mutable FileStamp stamp_;
    Value::Dictionary registered_;
    bool dirty_ = false;
};

}  // namespace platform
