#include "platform/Keychain.h"

#include <cstdio>
#include <mutex>

#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/ValueCoding.h"

namespace platform {

namespace {

// Stored as { service: { account: bytes } }.
std::mutex& keychainMutex() {
    static std::mutex mutex;
    return mutex;
}

// A file that is there but cannot be read is an error, not an empty keychain: writing over it
// would lose every secret in it. A corrupt one reads as empty (and is replaced on the next write).
Result<Value::Dictionary> load(const std::filesystem::path& file) {
    if (!FileManager::fileExists(file)) return Value::Dictionary{};
    auto bytes = FileManager::contents(file);
    if (!bytes) {
        std::fprintf(stderr, "Keychain: cannot read %s\n", file.c_str());
        return bytes.error();
    }
    auto decoded = ValueCoding::decode(*bytes);
    if (!decoded || !decoded->isDictionary()) {
        std::fprintf(stderr, "Keychain: %s is corrupt; reading it as empty\n", file.c_str());
        return Value::Dictionary{};
    }
    return std::move(*decoded->dictionaryPtr());
}

Result<void> store(const std::filesystem::path& file, const Value::Dictionary& items) {
    if (auto made = FileManager::createDirectory(file.parent_path()); !made) return made;
    return FileManager::writeAtomically(file, ValueCoding::encode(Value(items)));
}

}  // namespace

std::filesystem::path Keychain::filePath() {
    return Paths::dataRoot() / "Library/Keychain/secrets";
}

Result<void> Keychain::set(std::string_view service, std::string_view account, const Value::Bytes& secret) {
    std::lock_guard lock(keychainMutex());
    const auto file = filePath();
    auto loaded = load(file);
    if (!loaded) return loaded.error();
    Value::Dictionary& items = *loaded;
    Value& accounts = items[std::string(service)];
    if (!accounts.isDictionary()) accounts = Value(Value::Dictionary{});
    accounts.set(std::string(account), Value(secret));
    return store(file, items);
}

Result<void> Keychain::set(std::string_view service, std::string_view account, std::string_view secret) {
    return set(service, account, Value::Bytes(secret.begin(), secret.end()));
}

std::optional<Value::Bytes> Keychain::get(std::string_view service, std::string_view account) {
    std::lock_guard lock(keychainMutex());
    const auto items = load(filePath());
    if (!items) return std::nullopt;
    auto it = items->find(service);
    if (it == items->end()) return std::nullopt;
    return it->second[account].asBytes();
}

std::optional<std::string> Keychain::getString(std::string_view service, std::string_view account) {
    auto bytes = get(service, account);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Keychain::remove(std::string_view service, std::string_view account) {
    std::lock_guard lock(keychainMutex());
    const auto file = filePath();
    auto loaded = load(file);
    if (!loaded) return false;
    Value::Dictionary& items = *loaded;
    auto it = items.find(service);
    if (it == items.end() || !it->second.erase(account)) return false;
    if (it->second.empty()) items.erase(it);
    return store(file, items).ok();
}

bool Keychain::removeAll(std::string_view service) {
    std::lock_guard lock(keychainMutex());
    const auto file = filePath();
    auto loaded = load(file);
    if (!loaded) return false;
    Value::Dictionary& items = *loaded;
    auto it = items.find(service);
    if (it == items.end()) return false;
    items.erase(it);
    return store(file, items).ok();
}

}  // namespace platform
