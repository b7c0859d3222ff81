#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Value.h"

namespace corvanta {

// AES-128 under a key text. The key block is the key text's UTF-8 bytes followed by zero
// bytes up to 16; a longer text contributes its first 16 bytes. Nothing comes back when the
// operation fails (a wrong key usually shows as bad padding).
//
// The ECB group (PKCS#7 both ways) keeps the offline-sign-in password: data written with it
// must be read with it, so mode and key rule must not change. The CBC group runs with an
// all-zero vector and leaves the padding on when decrypting.
class AesCrypt {
public:
    AesCrypt() = delete;

    // Operation codes of the shared cipher call.
    static constexpr int kEncrypt = 0;
    static constexpr int kDecrypt = 1;

    static std::array<std::uint8_t, 16> keyBlock(std::string_view key);

    // ECB with PKCS#7; the vector text is accepted but ECB has no use for it.
    static std::optional<platform::Value::Bytes> AES128EncryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key);
    static std::optional<platform::Value::Bytes> AES128DecryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key);
    static std::optional<platform::Value::Bytes> AES128EncryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key,
                                                                           std::optional<std::string_view> iv);
    static std::optional<platform::Value::Bytes> AES128DecryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key,
                                                                           std::optional<std::string_view> iv);
    // `operation` is kEncrypt or kDecrypt; any other value fails.
    static std::optional<platform::Value::Bytes> AES128Operation(int operation, std::span<const std::uint8_t> data,
                                                                std::string_view key,
                                                                std::optional<std::string_view> iv);

    // CBC, zero vector: encryption pads with PKCS#7; decryption removes nothing, so the result
    // is as long as the input.
    static std::optional<platform::Value::Bytes> AES128EncryptWithKey(std::string_view key,
                                                                     std::span<const std::uint8_t> data);
    static std::optional<platform::Value::Bytes> AES128DecryptWithKey(std::string_view key,
                                                                     std::span<const std::uint8_t> data);
};

}  // namespace corvanta
