#include "app/core/base/AesCrypt.h"

#include <algorithm>

#include "platform/crypto/Aes.h"

namespace corvanta {

using platform::crypto::Aes;

namespace {

std::optional<platform::Value::Bytes> valueOf(platform::Result<platform::Value::Bytes> result) {
    if (!result) return std::nullopt;
    return std::move(result.value());
}

}  // namespace

std::array<std::uint8_t, 16> AesCrypt::keyBlock(std::string_view key) {
    std::array<std::uint8_t, 16> block{};
    std::copy_n(key.begin(), std::min(key.size(), block.size()), block.begin());
    return block;
}

std::optional<platform::Value::Bytes> AesCrypt::AES128EncryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key) {
    return AES128Operation(kEncrypt, data, key, std::nullopt);
}

std::optional<platform::Value::Bytes> AesCrypt::AES128DecryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key) {
    return AES128Operation(kDecrypt, data, key, std::nullopt);
}

std::optional<platform::Value::Bytes> AesCrypt::AES128EncryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key,
                                                                           std::optional<std::string_view> iv) {
    return AES128Operation(kEncrypt, data, key, iv);
}

std::optional<platform::Value::Bytes> AesCrypt::AES128DecryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key,
                                                                           std::optional<std::string_view> iv) {
    return AES128Operation(kDecrypt, data, key, iv);
}

std::optional<platform::Value::Bytes> AesCrypt::AES128Operation(int operation, std::span<const std::uint8_t> data,
                                                                std::string_view key,
                                                                std::optional<std::string_view> iv) {
    (void)iv;  // ECB takes no vector; the bytes are the same with or without one.
    const auto block = keyBlock(key);
    if (operation == kEncrypt) return valueOf(Aes::encrypt(data, block, Aes::Mode::ECB, Aes::Padding::PKCS7));
    if (operation == kDecrypt) return valueOf(Aes::decrypt(data, block, Aes::Mode::ECB, Aes::Padding::PKCS7));
    return std::nullopt;
}

std::optional<platform::Value::Bytes> AesCrypt::AES128EncryptWithKey(std::string_view key,
                                                                     std::span<const std::uint8_t> data) {
    const auto block = keyBlock(key);
    return valueOf(Aes::encrypt(data, block, Aes::Mode::CBC, Aes::Padding::PKCS7));
}

std::optional<platform::Value::Bytes> AesCrypt::AES128DecryptWithKey(std::string_view key,
                                                                     std::span<const std::uint8_t> data) {
    const auto block = keyBlock(key);
    return valueOf(Aes::decrypt(data, block, Aes::Mode::CBC, Aes::Padding::None));
}

}  // namespace corvanta
