#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform {

// Secrets (tokens, passwords) by service and account, kept in their own file
// (dataRoot/Library/Keychain/secrets, 0600, in a 0700 folder) and never in the defaults.
// Nothing here logs a secret; an unreadable file is reported by its path only and read as
// empty. Every call reads the file, so the app and its extension see each other's changes.
// Thread-safe.
class Keychain {
public:
    static Result<void> set(std::string_view service, std::string_view account, const Value::Bytes& secret);
    static Result<void> set(std::string_view service, std::string_view account, std::string_view secret);
    static std::optional<Value::Bytes> get(std::string_view service, std::string_view account);
    static std::optional<std::string> getString(std::string_view service, std::string_view account);
    // Both answer whether anything was removed.
    static bool remove(std::string_view service, std::string_view account);
    static bool removeAll(std::string_view service);

    static std::filesystem::path filePath();

    Keychain() = delete;
};

}  // namespace platform
