#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Value.h"

namespace corvanta {

// AES-128 in ECB mode with PKCS#7 padding under a key text, as stored credentials use it.
// The key block is the key text's UTF-8 bytes followed by zero bytes up to 16; a longer text
// contributes its first 16 bytes. Nothing comes back when the operation fails (a wrong key
// usually shows as bad padding).
class AesCrypt {
public:
    AesCrypt() = delete;

    static std::array<std::uint8_t, 16> keyBlock(std::string_view key);
    static std::optional<platform::Value::Bytes> AES128EncryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key);
    static std::optional<platform::Value::Bytes> AES128DecryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key);
};

}  // namespace corvanta
